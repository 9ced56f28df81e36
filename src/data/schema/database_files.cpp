#include "data/schema/database_files.h"

#include "data/database.h"
#include "data/fb/connection.h"
#include "data/fb/error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/schema/schema.h"
#include "data/schema/statistics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace velta::data::schema {

std::vector<SeedStatement> splitSeed(const QString& text) {
    std::vector<SeedStatement> out;
    const QStringList lines = text.split(u'\n');
    QString current;
    int start = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (current.isEmpty() && (trimmed.isEmpty() || trimmed.startsWith(QStringLiteral("--"))))
            continue;
        if (trimmed.startsWith(QStringLiteral("--")))
            continue;
        if (current.isEmpty())
            start = i + 1;
        else
            current += u'\n';
        current += line;
        if (trimmed.endsWith(u';')) {
            QString sql = current.trimmed();
            sql.chop(1);
            out.push_back({sql, start});
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out.push_back({current.trimmed(), start});
    return out;
}

int loadSeed(const QString& database, const QString& folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return 0;
    fb::Connection connection = fb::Connection::attach(database);
    fb::Transaction transaction(connection);
    transaction.start();
    int count = 0;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw fb::Error(QStringLiteral("Не вдалося прочитати файл «%1»: %2")
                                .arg(file.fileName(), file.errorString()));
        const QString text = QString::fromUtf8(file.readAll());
        for (const SeedStatement& s : splitSeed(text)) {
            try {
                connection.execute(transaction, s.sql);
            } catch (const fb::Error& e) {
                throw fb::Error(QStringLiteral("%1, рядок %2: %3")
                                    .arg(file.fileName(), QString::number(s.line), e.message()),
                                e.codes());
            }
            ++count;
        }
    }
    transaction.commit();
    return count;
}

namespace {

// A database is made under the temporary name and renamed into place only
// when both are complete and checked, so a run killed at any moment leaves no
// file that looks like a database but is not one. The marker says that both
// temporary files are complete and are being renamed; the next run finishes
// that, or else removes what a killed run left half-made.
QString temporaryName(const QString& path) {
    return path + QStringLiteral(".creating");
}

QString markerPath(const QDir& dir) {
    return dir.filePath(QStringLiteral("databases.creating-done"));
}

[[noreturn]] void fileFailure(const QString& what, const QString& path) {
    throw fb::Error(what.arg(QDir::toNativeSeparators(path)));
}

// Writes the file's data to the disk before it is renamed into place, so a
// power loss cannot leave the new name on a file whose pages were not written.
void flushToDisk(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        fileFailure(QStringLiteral("Не вдалося відкрити файл «%1»."), path);
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        fileFailure(QStringLiteral("Не вдалося записати на диск файл «%1»."), path);
#endif
}

// The finished database opens and holds every table its statements create.
void checkComplete(const QString& path, const std::vector<QString>& statements) {
    qsizetype tables = 0;
    for (const QString& sql : statements)
        if (sql.trimmed().startsWith(QStringLiteral("Create Table"), Qt::CaseInsensitive))
            ++tables;
    fb::Connection connection = fb::Connection::attach(path);
    fb::Transaction transaction(connection);
    transaction.start();
    fb::Statement count(connection, transaction,
                        QStringLiteral("Select Count(*) From RDB$RELATIONS Where RDB$SYSTEM_FLAG = 0"));
    count.execute();
    if (count.returned().at(0).toLongLong() != tables)
        fileFailure(QStringLiteral("Нова база даних «%1» неповна; бази даних не створено."), path);
    transaction.commit();
    connection.detach();
}

// Finishes or undoes what a killed run left in the folder.
void recover(const QDir& dir, const QStringList& paths) {
    const QString marker = markerPath(dir);
    const bool complete = QFileInfo::exists(marker);
    for (const QString& path : paths) {
        const QString temporary = temporaryName(path);
        if (!QFileInfo::exists(temporary))
            continue;
        if (complete && !QFileInfo::exists(path)) {
            if (!QFile::rename(temporary, path))
                fileFailure(QStringLiteral("Не вдалося перейменувати файл «%1»."), temporary);
        } else if (!QFile::remove(temporary)) {
            fileFailure(QStringLiteral("Не вдалося видалити залишений файл «%1»."), temporary);
        }
    }
    if (complete && !QFile::remove(marker))
        fileFailure(QStringLiteral("Не вдалося видалити файл «%1»."), marker);
}

} // namespace

void createDatabases(const QString& folder, const CreateOptions& options) {
    QDir dir(folder);
    const QString catalogue = dir.filePath(QLatin1String(catalogueFileName));
    const QString estimates = dir.filePath(QLatin1String(estimatesFileName));
    if (dir.exists())
        recover(dir, {catalogue, estimates});
    for (const QString& path : {catalogue, estimates}) {
        if (QFileInfo::exists(path))
            throw fb::Error(QStringLiteral("Файл «%1» уже існує; бази даних не створено, нічого не змінено.")
                                .arg(QDir::toNativeSeparators(path)));
    }
    if (!dir.exists() && !QDir().mkpath(folder))
        throw fb::Error(
            QStringLiteral("Не вдалося створити папку «%1».").arg(QDir::toNativeSeparators(folder)));

    const QString newCatalogue = temporaryName(catalogue);
    const QString newEstimates = temporaryName(estimates);
    try {
        createDatabase(newCatalogue, catalogueStatements());
        createDatabase(newEstimates, estimatesStatements());
        if (!options.emptyCatalogue && !options.shareDir.isEmpty()) {
            const QDir share(options.shareDir);
            loadSeed(newCatalogue, share.filePath(QStringLiteral("catalogue/service")));
            loadSeed(newEstimates, share.filePath(QStringLiteral("catalogue/velta")));
        }
        // The seed fills the catalogue; the indexes were made on empty tables.
        for (const auto& [path, kind] : {std::pair(newCatalogue, DatabaseKind::Catalogue),
                                         std::pair(newEstimates, DatabaseKind::Estimates)}) {
            Database db(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            refreshStatistics(db, kind);
        }
        checkComplete(newCatalogue, catalogueStatements());
        checkComplete(newEstimates, estimatesStatements());
        flushToDisk(newCatalogue);
        flushToDisk(newEstimates);
    } catch (...) {
        // Half-made databases would be taken for real ones at the next start.
        QFile::remove(newCatalogue);
        QFile::remove(newEstimates);
        throw;
    }
    // From here on both files are complete: a run killed between the two
    // renames is finished by the next one.
    QFile marker(markerPath(dir));
    if (!marker.open(QIODevice::WriteOnly))
        fileFailure(QStringLiteral("Не вдалося створити файл «%1»."), marker.fileName());
    marker.close();
    recover(dir, {catalogue, estimates});
}

QStringList copyShippedTemplates(const QString& shareDir, const QString& folder) {
    QStringList copied;
    const QDir templates(QDir(shareDir).filePath(QStringLiteral("templates")));
    if (shareDir.isEmpty() || !templates.exists())
        return copied;
    const QDir target(folder);
    for (const QString& name : templates.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name)) {
        const QString destination = target.filePath(name);
        if (QFileInfo::exists(destination))
            continue;
        // Written under a temporary name and renamed, so a failed copy leaves no partial template.
        const QString partial = destination + QStringLiteral(".copying");
        QFile::remove(partial);
        if (!QFile::copy(templates.filePath(name), partial) || !QFile::rename(partial, destination)) {
            QFile::remove(partial);
            throw fb::Error(QStringLiteral("Не вдалося скопіювати шаблон документу «%1» у теку %2")
                                .arg(name, QDir::toNativeSeparators(folder)));
        }
        copied << name;
    }
    return copied;
}

QString findShareDir(const QString& executableDir, const QString& sourceDir) {
    QStringList candidates;
    const QString env = qEnvironmentVariable("VELTA_SHARE_DIR");
    if (!env.isEmpty())
        candidates << env;
    const QDir exe(executableDir);
    candidates << exe.filePath(QStringLiteral("../../share"))
               << exe.filePath(QStringLiteral("../share/velta2"));
    if (!sourceDir.isEmpty())
        candidates << QDir(sourceDir).filePath(QStringLiteral("share"));
#ifdef VELTA_SOURCE_DIR
    candidates << QDir(QStringLiteral(VELTA_SOURCE_DIR)).filePath(QStringLiteral("share"));
#endif
    for (const QString& c : candidates) {
        if (QFileInfo(c).isDir() && QFileInfo(QDir(c).filePath(QStringLiteral("catalogue"))).isDir())
            return QDir(c).canonicalPath();
    }
    return QString();
}

} // namespace velta::data::schema
