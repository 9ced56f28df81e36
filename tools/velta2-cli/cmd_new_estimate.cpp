// velta2-cli new-estimate --workdir DIR [--template NAME] [--number N] [--date DD.MM.YYYY]
// [--customer TEXT] [--address TEXT] [--area M2] [--param "SECTION/NAME=VALUE"]...: a new estimate
// made as the header editor saves one, the template's sections added as "Додати розділи за
// шаблоном" adds them, the parameters given typed in as the parameter editor reads them (a section
// by its number in the estimate or its catalogue code, a parameter by its name), then calculated.
// All of it is one command: an unknown template, section or parameter or a value that cannot be
// read leaves no estimate behind. Prints ID_Cost, the number and Sum_Full, separated by tabs.

#include "commands.h"
#include "working_folder.h"

#include "calc/calc_context.h"
#include "core/settings.h"
#include "data/tdm4.h"
#include "estimates/estimate_sections.h"

#include <QDate>
#include <QDir>

#include <memory>

namespace {

constexpr const char* kUsage =
    "виклик: velta2-cli new-estimate --workdir ТЕКА [--template НАЗВА] [--number НОМЕР] [--date ДД.ММ.РРРР]\n"
    "        [--customer ЗАМОВНИК] [--address АДРЕСА] [--area М2] [--param "
    "\"РОЗДІЛ/ПАРАМЕТР=ЗНАЧЕННЯ\"]...\n";

QString number(const QVariant& v) {
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

int run(velta::cli::CommandContext& c) {
    QStringList& args = c.args;
    bool ok = true;
    auto option = [&](const char* name) {
        bool present = true;
        const QString value = velta::cli::takeOption(args, QString::fromLatin1(name), QString(), &present);
        ok = ok && present;
        return value;
    };
    const QString folder = option("--workdir");
    velta::estimates::NewEstimateInput input;
    input.templateName = option("--template");
    input.number = option("--number");
    const QString date = option("--date");
    input.customer = option("--customer");
    input.address = option("--address");
    input.area = option("--area");
    while (args.contains(QStringLiteral("--param"))) {
        const QString text = option("--param");
        if (!ok)
            break;
        const std::optional<velta::estimates::ParamAssignment> param =
            velta::estimates::ParseParamAssignment(text);
        if (!param) {
            c.err << "new-estimate: «" << text << "» не має вигляду РОЗДІЛ/ПАРАМЕТР=ЗНАЧЕННЯ\n";
            return 2;
        }
        input.params << *param;
    }
    if (!ok || folder.isEmpty() || !args.isEmpty()) {
        c.err << kUsage;
        return 2;
    }
    if (!date.isEmpty()) {
        QDate day = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
        if (!day.isValid())
            day = QDate::fromString(date, QStringLiteral("d.M.yyyy"));
        if (!day.isValid()) {
            c.err << "new-estimate: дати «" << date << "» немає (потрібно ДД.ММ.РРРР)\n";
            return 2;
        }
        input.date = day;
    }

    const std::unique_ptr<velta::data::TDM4> dm =
        velta::cli::openWorkingFolder(folder, QStringLiteral("new-estimate"), c.err);
    if (!dm)
        return 1;
    const velta::calc::CalcSettings settings =
        velta::calc::CalcSettingsFrom(velta::core::Settings::load(dm->workingFolder()));
    const velta::estimates::NewEstimateResult made = velta::estimates::CreateEstimate(*dm, input, settings);
    c.out << made.idCost << '\t' << made.number << '\t' << number(made.sumFull) << '\n';
    return 0;
}

velta::cli::CommandRegistration reg{
    {QStringLiteral("new-estimate"),
     QStringLiteral(
         "--workdir ТЕКА [--template НАЗВА] [--number НОМЕР] [--date ДД.ММ.РРРР] [--customer ЗАМОВНИК] "
         "[--address АДРЕСА] [--area М2] [--param \"РОЗДІЛ/ПАРАМЕТР=ЗНАЧЕННЯ\"]..."),
     QStringLiteral("створити кошторис (за шаблоном, з параметрами), обчислити і вивести код, номер і суму"),
     run}};

} // namespace
