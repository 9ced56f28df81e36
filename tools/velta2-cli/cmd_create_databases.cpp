// velta2-cli create-databases DIR [--empty-catalogue]: the only way the two
// database files come into being; the program itself never creates them.

#include "commands.h"

#include "data/fb/error.h"
#include "data/schema/database_files.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Takes --empty-catalogue out first, so it may stand before or after the folder; what is left must
// be exactly one argument that does not start with "--", the folder itself. Exit code 2 is for a
// wrong call, 1 for a database error.
int run(velta::cli::CommandContext& c) {
    const bool empty = velta::cli::takeFlag(c.args, QStringLiteral("--empty-catalogue"));
    if (c.args.size() != 1 || c.args.first().startsWith(QStringLiteral("--"))) {
        c.err << "виклик: velta2-cli create-databases ТЕКА [--empty-catalogue]\n";
        return 2;
    }
    const QString folder = c.args.first();
    velta::data::schema::CreateOptions options;
    options.emptyCatalogue = empty;
    // The share folder is looked up beside the executable either way: it seeds the catalogue only
    // without --empty-catalogue, but document templates are copied from it in both cases.
    const QString shareDir = velta::data::schema::findShareDir(QCoreApplication::applicationDirPath());
    if (!empty)
        options.shareDir = shareDir;
    QStringList templates;
    try {
        // The databases are created before any template is copied, so an error while creating them
        // copies nothing; an error in either step ends with exit code 1.
        velta::data::schema::createDatabases(folder, options);
        templates = velta::data::schema::copyShippedTemplates(shareDir, folder);
    } catch (const velta::data::fb::Error& e) {
        c.err << e.message() << '\n';
        return 1;
    }
    const QDir dir(folder);
    c.out << "Створено " << QDir::toNativeSeparators(dir.filePath("service.fdb")) << " і "
          << QDir::toNativeSeparators(dir.filePath("velta.fdb"));
    // An empty options.shareDir without --empty-catalogue means findShareDir gave no folder, and
    // that is reported as an empty catalogue.
    if (empty)
        c.out << " з порожнім каталогом";
    else if (options.shareDir.isEmpty())
        c.out << "; початкових даних каталогу не знайдено, каталог порожній";
    else
        c.out << " з початковими даними з " << QDir::toNativeSeparators(options.shareDir);
    c.out << ".\n";
    if (!templates.isEmpty())
        c.out << "Шаблонів документів скопійовано: " << templates.size() << ".\n";
    return 0;
}

velta::cli::CommandRegistration reg{
    {QStringLiteral("create-databases"), QStringLiteral("ТЕКА [--empty-catalogue]"),
     QStringLiteral("створити в ТЕЦІ бази даних service.fdb і velta.fdb"), run}};

} // namespace
