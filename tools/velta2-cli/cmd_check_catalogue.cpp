// velta2-cli check-catalogue [--workdir DIR]: what the price catalogue of a
// working folder holds, every link that points nowhere and what else prices
// wrong (the check itself is calc::CheckCatalogue; this command prints its
// findings).

#include "commands.h"
#include "working_folder.h"

#include "calc/catalogue_check.h"
#include "data/database.h"
#include "data/fb/error.h"
#include "data/tdm4.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

int run(velta::cli::CommandContext& c) {
    bool ok = true;
    const QString folder =
        velta::cli::takeOption(c.args, QStringLiteral("--workdir"), QDir::currentPath(), &ok);
    if (!ok || !c.args.isEmpty()) {
        c.err << "виклик: velta2-cli check-catalogue [--workdir ТЕКА]\n";
        return 2;
    }
    // Opened through the data module like every other command, so a database another program holds
    // or a missing file gets the program's own message.
    const std::unique_ptr<velta::data::TDM4> dm =
        velta::cli::openWorkingFolder(folder, QStringLiteral("check-catalogue"), c.err);
    if (!dm)
        return 1;
    try {
        const velta::calc::CatalogueFindings findings =
            velta::calc::CheckCatalogue(dm->service()->connection(), &dm->velta()->connection());
        c.out << findings.report;
        if (!findings.problems.isEmpty()) {
            c.out << "\nВади каталогу:\n";
            for (const QString& p : findings.problems)
                c.out << "  " << p << '\n';
            c.out << "Вад каталогу: " << findings.problems.size() << ".\n";
            return 1;
        }
        c.out << "Вад каталогу немає.\n";
        return 0;
    } catch (const velta::data::fb::Error& e) {
        c.err << e.message() << '\n';
        return 1;
    }
}

velta::cli::CommandRegistration reg{
    {QStringLiteral("check-catalogue"), QStringLiteral("[--workdir ТЕКА]"),
     QStringLiteral("показати вміст каталогу, кожне посилання на відсутній запис та інші вади"), run}};

} // namespace
