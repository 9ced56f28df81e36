// velta2-cli check-catalogue [--workdir DIR]: what the price catalogue of a
// working folder holds, and every link that points nowhere (the check itself
// is calc::CheckCatalogue; this command prints its findings).

#include "commands.h"

#include "calc/catalogue_check.h"
#include "data/fb/error.h"

#include <QDir>
#include <QFileInfo>

namespace {

int run(velta::cli::CommandContext& c) {
    bool ok = true;
    const QString folder =
        velta::cli::takeOption(c.args, QStringLiteral("--workdir"), QDir::currentPath(), &ok);
    if (!ok || !c.args.isEmpty()) {
        c.err << "usage: velta2-cli check-catalogue [--workdir DIR]\n";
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
            c.out << "\nDangling links:\n";
            for (const QString& p : findings.problems)
                c.out << "  " << p << '\n';
            c.out << findings.problems.size() << " dangling link(s).\n";
            return 1;
        }
        c.out << "No dangling links.\n";
        return 0;
    } catch (const velta::data::fb::Error& e) {
        c.err << e.message() << '\n';
        return 1;
    }
}

velta::cli::CommandRegistration reg{
    {QStringLiteral("check-catalogue"), QStringLiteral("[--workdir DIR]"),
     QStringLiteral("report what the catalogue holds and every dangling link"), run}};

} // namespace
