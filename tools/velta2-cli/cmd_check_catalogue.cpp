// velta2-cli check-catalogue [--workdir DIR]: what the price catalogue of a
// working folder holds, and every link that points nowhere (the check itself
// is calc::CheckCatalogue; this command prints its findings).

#include "commands.h"
#include "working_folder.h"

#include "calc/catalogue_check.h"
#include "data/fb/error.h"
#include "data/tdm4.h"

#include <QDir>
#include <QFileInfo>

namespace {

int run(velta::cli::CommandContext& c) {
    bool ok = true;
    const QString folder =
        velta::cli::takeOption(c.args, QStringLiteral("--workdir"), QDir::currentPath(), &ok);
    if (!ok || !c.args.isEmpty()) {
        c.err << "виклик: velta2-cli check-catalogue [--workdir ТЕКА]\n";
        return 2;
    }
    const QDir dir(folder);
    const QString catalogue = dir.filePath(QStringLiteral("service.fdb"));
    if (!QFileInfo::exists(catalogue)) {
        c.err << "Файл «" << QDir::toNativeSeparators(catalogue) << "» не знайдено.\n";
        return 1;
    }
    try {
        const QString estimates = dir.filePath(QStringLiteral("velta.fdb"));
        const velta::calc::CatalogueFindings findings =
            velta::calc::CheckCatalogue(catalogue, QFileInfo::exists(estimates) ? estimates : QString());
        c.out << findings.report;
        if (!findings.problems.isEmpty()) {
            c.out << "\nПосилання на відсутні записи:\n";
            for (const QString& p : findings.problems)
                c.out << "  " << p << '\n';
            c.out << "Посилань на відсутні записи: " << findings.problems.size() << ".\n";
            return 1;
        }
        c.out << "Посилань на відсутні записи немає.\n";
        return 0;
    } catch (const velta::data::fb::Error& e) {
        if (e.isDatabaseInUse()) {
            // The data module owns the message for a database another program holds: connect the
            // way every other command does, which stops at the same lock and prints it.
            if (!velta::cli::openWorkingFolder(folder, QStringLiteral("check-catalogue"), c.err))
                return 1;
        }
        c.err << e.message() << '\n';
        return 1;
    }
}

velta::cli::CommandRegistration reg{
    {QStringLiteral("check-catalogue"), QStringLiteral("[--workdir ТЕКА]"),
     QStringLiteral("показати вміст каталогу і кожне посилання на відсутній запис"), run}};

} // namespace
