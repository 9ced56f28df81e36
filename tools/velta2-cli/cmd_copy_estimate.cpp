// velta2-cli copy-estimate --workdir DIR --estimate ID: "Копіювати" of the program: a new estimate
// with the source's header, collections, sections and parameter values, calculated. One command: a
// failure leaves no copy. Prints the copy's ID_Cost, number and Sum_Full, separated by tabs.

#include "commands.h"
#include "working_folder.h"

#include "calc/calc_context.h"
#include "core/settings.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "estimates/estimate_sections.h"

#include <memory>

namespace {

constexpr const char* kUsage = "виклик: velta2-cli copy-estimate --workdir ТЕКА --estimate КОД\n";

int run(velta::cli::CommandContext& c) {
    bool ok = true;
    bool idOk = true;
    const QString folder = velta::cli::takeOption(c.args, QStringLiteral("--workdir"), QString(), &ok);
    const QString idText = velta::cli::takeOption(c.args, QStringLiteral("--estimate"), QString(), &idOk);
    bool isNumber = false;
    const int id = idText.toInt(&isNumber);
    if (!ok || !idOk || folder.isEmpty() || !isNumber || !c.args.isEmpty()) {
        c.err << kUsage;
        return 2;
    }
    const std::unique_ptr<velta::data::TDM4> dm =
        velta::cli::openWorkingFolder(folder, QStringLiteral("copy-estimate"), c.err);
    if (!dm)
        return 1;
    velta::data::Dataset& cost = dm->TbCost();
    if (!cost.isOpen() || !cost.locate(QStringLiteral("ID_Cost"), id)) {
        c.err << "Кошторис " << id << " не знайдено.\n";
        return 1;
    }
    const int copy = velta::estimates::CopyEstimate(
        *dm, velta::calc::CalcSettingsFrom(velta::core::Settings::load(dm->workingFolder())));
    const QVariant sum = cost.value(QStringLiteral("Sum_Full"));
    c.out << copy << '\t' << cost.value(QStringLiteral("Cost_Number")).toString() << '\t'
          << (sum.isNull() ? QString() : QString::number(sum.toDouble(), 'g', 15)) << '\n';
    return 0;
}

velta::cli::CommandRegistration reg{
    {QStringLiteral("copy-estimate"), QStringLiteral("--workdir ТЕКА --estimate КОД"),
     QStringLiteral("копіювати кошторис з розділами і параметрами та обчислити копію"), run}};

} // namespace
