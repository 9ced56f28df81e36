// velta2-cli create-databases killed at many moments of its run, as a user's
// Ctrl+C, a closed terminal or a power cut would end it: each kill leaves the
// folder without databases or with both complete, never a file that looks
// like a database but is not one, and the next run cleans up and creates them.

#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include "common/own_lock_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace fb = velta::data::fb;

namespace {

// Every table of a database with its number of rows: equal shapes mean the
// schema and the seed were both completed.
QMap<QString, qint64> shape(const QString& path) {
    fb::Connection db = fb::Connection::attach(path);
    fb::Transaction tr(db);
    tr.start();
    QStringList tables;
    {
        fb::Statement st(db, tr, "Select RDB$RELATION_NAME From RDB$RELATIONS Where RDB$SYSTEM_FLAG = 0");
        fb::ResultSet rs = st.openCursor();
        while (rs.next())
            tables << rs.string(0).trimmed();
    }
    QMap<QString, qint64> out;
    for (const QString& table : tables) {
        fb::Statement count(db, tr, QStringLiteral("Select Count(*) From \"%1\"").arg(table));
        count.execute();
        out[table] = count.returned().at(0).toLongLong();
    }
    return out;
}

int createDatabases(const QString& folder, QString* err = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    velta::test::useOwnLockFolder(env);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELTA_CLI), {QStringLiteral("create-databases"), folder});
    EXPECT_TRUE(p.waitForFinished(120000)) << "create-databases did not finish";
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The files of the databases' making; the report templates copied after them are not counted.
QStringList files(const QString& folder) {
    QStringList out = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    out.removeIf([](const QString& name) { return name.contains(QStringLiteral(".fr3")); });
    return out;
}

} // namespace

TEST(CreateDatabasesKilled, EveryKillLeavesNothingOrTwoCompleteDatabases) {
    // A whole run: the databases every kill is compared with, and the time
    // the kills are spread over.
    QTemporaryDir reference;
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(createDatabases(reference.path()), 0);
    // A run that ends before its moment shortens the span the later kills are spread over: on a
    // machine whose load falls during the test the kills still land inside the runs.
    qint64 length = timer.elapsed();
    const QMap<QString, qint64> catalogue = shape(QDir(reference.path()).filePath("service.fdb"));
    const QMap<QString, qint64> estimates = shape(QDir(reference.path()).filePath("velta.fdb"));
    ASSERT_GT(catalogue.value("ServiceList"), 0) << "no seed data: the kills would test little";

    const int moments = 20;
    int killed = 0;
    int leftTemporaryFiles = 0;
    for (int i = 0; i < moments; ++i) {
        const qint64 at = length * i / moments;
        SCOPED_TRACE(testing::Message() << "killed after " << at << " of " << length << " ms");
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).filePath("work");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        velta::test::useOwnLockFolder(env);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELTA_CLI), {QStringLiteral("create-databases"), folder});
        ASSERT_TRUE(p.waitForStarted());
        QElapsedTimer run;
        run.start();
        if (!p.waitForFinished(int(at))) {
            p.kill();
            p.waitForFinished();
            ++killed;
        } else {
            length = std::min(length, run.elapsed());
        }
        const QDir work(folder);
        const bool hasCatalogue = work.exists("service.fdb");
        const bool hasEstimates = work.exists("velta.fdb");
        EXPECT_EQ(hasCatalogue, hasEstimates) << files(folder).join(' ').toStdString();
        if (hasCatalogue) {
            EXPECT_EQ(shape(work.filePath("service.fdb")), catalogue);
        }
        if (hasEstimates) {
            EXPECT_EQ(shape(work.filePath("velta.fdb")), estimates);
        }
        if (files(folder).size() > int(hasCatalogue) + int(hasEstimates))
            ++leftTemporaryFiles;

        // The next run in the same folder, at every fifth moment to keep the
        // test short: it creates the databases, or refuses when they are there.
        if (i % 5 != 2)
            continue;
        QString err;
        EXPECT_EQ(createDatabases(folder, &err), hasCatalogue ? 1 : 0) << err.toStdString();
        EXPECT_EQ(files(folder), (QStringList{"service.fdb", "velta.fdb"}));
        EXPECT_EQ(shape(work.filePath("service.fdb")), catalogue);
        EXPECT_EQ(shape(work.filePath("velta.fdb")), estimates);
    }
    // The kills must have caught runs at work, or the test showed nothing.
    EXPECT_GE(killed, moments / 2);
    EXPECT_GT(leftTemporaryFiles, 0);
    std::cout << killed << " of " << moments << " runs killed, " << leftTemporaryFiles
              << " left temporary files behind\n";
}
