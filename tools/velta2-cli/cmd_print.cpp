// velta2-cli print TEMPLATE [--estimate ID | --search CRITERIA...] (--pdf FILE | --png DIR | --html FILE |
// --xlsx FILE | --fp3 FILE)
// [--workdir DIR]: prepares a report template over the working folder's
// datasets, as the program's print commands do, and writes it out. TEMPLATE
// is a path or a file name in the templates folder. --estimate makes that
// estimate the current row of frxCost; without it the first estimate is.
// A template that cannot be read or run stops with a message naming the
// file and the object, exit code 1, and no output file.

#include "commands.h"
#include "search_options.h"
#include "working_folder.h"

#include "calc/cost_search.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/fb/error.h"
#include "data/tdm4.h"
#include "documents/report/fr3_reader.h"
#include "documents/report/prepared_file.h"
#include "documents/report/report_data.h"
#include "documents/report/report_engine.h"
#include "documents/report/report_export.h"
#include "documents/report/report_output.h"
#include "documents/report/report_variables.h"
#include "documents/tdm4_script_access.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

constexpr const char* kUsage =
    "виклик: velta2-cli print ШАБЛОН [--estimate КОД | --search УМОВИ…] (--pdf ФАЙЛ | --png ТЕКА | "
    "--html ФАЙЛ | --xlsx ФАЙЛ | --fp3 ФАЙЛ) "
    "[--workdir ТЕКА]\n";

// A name that is already an existing file is used as given; otherwise the templates folder is
// tried with the name, then with ".fr3" added. For example, "akt" tries <folder>/akt and then
// <folder>/akt.fr3. When neither exists, the joined path without the extension is returned and
// passed on to the loader.
QString findTemplate(const QString& name, const QString& templatesFolder) {
    if (QFileInfo(name).isFile())
        return name;
    for (const QString& candidate : {name, name + QStringLiteral(".fr3")}) {
        const QString path = QDir(templatesFolder).filePath(candidate);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QDir(templatesFolder).filePath(name);
}

// With --search the template prints over the estimates that the search
// window's criteria find, under the report name frxSelect (the list of
// estimates); criteria that cannot be read are refused before anything opens.
constexpr const char* kSearchUsage =
    "        velta2-cli print ШАБЛОН --search [умови пошуку] --workdir ТЕКА (вихід)\n";

// Reads the arguments, opens the working folder if one is given, makes the chosen estimate
// current, prepares the template over the datasets and writes exactly one output. Exit code 2 is
// for a wrong call or unreadable criteria, 1 for a failure with the folder, the estimate or the
// report.
int runPrint(velta::cli::CommandContext& c) {
    QStringList args = c.args;
    // --search is a bare flag. takeSearchOptions then removes the criteria from args, so that
    // neither the option checks nor the single-template check below sees them.
    const bool search = velta::cli::takeFlag(args, QStringLiteral("--search"));
    velta::calc::CostSearchCriteria criteria;
    if (search) {
        try {
            criteria = velta::cli::takeSearchOptions(args);
            // The built query is thrown away: the call is here only so that criteria that cannot
            // be read throw before any database opens.
            velta::calc::BuildCostSearchQuery(criteria);
        } catch (const velta::calc::CostSearchError& e) {
            c.err << "velta2-cli print: " << e.message() << '\n';
            return 2;
        }
        // Checked with contains because takeOption below removes --workdir from args.
        if (!args.contains(QStringLiteral("--workdir"))) {
            c.err << "velta2-cli print: для --search потрібна --workdir\n" << kSearchUsage;
            return 2;
        }
    }
    // Each takeOption call overwrites ok, so all collects the results; one false among the seven
    // options refuses the call.
    bool ok = true, all = true;
    const QString workdir = velta::cli::takeOption(args, QStringLiteral("--workdir"), QString(), &ok);
    all &= ok;
    const QString estimate = velta::cli::takeOption(args, QStringLiteral("--estimate"), QString(), &ok);
    all &= ok;
    const QString pdf = velta::cli::takeOption(args, QStringLiteral("--pdf"), QString(), &ok);
    all &= ok;
    const QString png = velta::cli::takeOption(args, QStringLiteral("--png"), QString(), &ok);
    all &= ok;
    const QString html = velta::cli::takeOption(args, QStringLiteral("--html"), QString(), &ok);
    all &= ok;
    const QString fp3 = velta::cli::takeOption(args, QStringLiteral("--fp3"), QString(), &ok);
    all &= ok;
    const QString xlsx = velta::cli::takeOption(args, QStringLiteral("--xlsx"), QString(), &ok);
    all &= ok;
    // Exactly one output is allowed: --pdf together with --png gives 2 and the call is refused.
    // args.size() must be 1 because only the template name may remain.
    const int outputs = int(!pdf.isEmpty()) + int(!png.isEmpty()) + int(!html.isEmpty()) +
                        int(!fp3.isEmpty()) + int(!xlsx.isEmpty());
    if (!all || args.size() != 1 || outputs != 1) {
        c.err << kUsage;
        return 2;
    }

    std::unique_ptr<velta::data::TDM4> dm;
    velta::core::Settings settings;
    // Without --workdir there is no data module: templates are looked up in the current folder,
    // and the settings keep their defaults.
    QString folder = QDir::currentPath();
    if (!workdir.isEmpty()) {
        dm = velta::cli::openWorkingFolder(workdir, QStringLiteral("print"), c.err);
        if (!dm)
            return 1;
        folder = QDir(workdir).absolutePath();
        settings = velta::core::Settings::load(folder);
    }
    const QString templatesFolder = settings.templatesFolder.isEmpty() ? folder : settings.templatesFolder;
    const QString path = findTemplate(args.first(), templatesFolder);

    velta::report::EstimateFlags flags;
    if (dm) {
        velta::data::Dataset& cost = dm->TbCost();
        if (!estimate.isEmpty()) {
            bool isNumber = false;
            const int id = estimate.toInt(&isNumber);
            // A non-numeric code such as "12a" gets the same message as an estimate that is not
            // there, with exit code 1.
            if (!isNumber || !cost.locate(QStringLiteral("ID_Cost"), id)) {
                c.err << "velta2-cli print: кошторису з кодом " << estimate << " немає в теці " << workdir
                      << '\n';
                return 1;
            }
        } else if (cost.isOpen() && !cost.isEmpty()) {
            cost.first();
        }
        // The flags come from whichever estimate row is current here; with an empty or closed
        // TbCost they keep their default values.
        if (cost.isOpen() && !cost.isEmpty())
            flags = {cost.value(QStringLiteral("fPDV")), cost.value(QStringLiteral("fEDP")),
                     cost.value(QStringLiteral("fExpert"))};
        // TbCostField is opened here if it is not already open, before any report data is built
        // over the module.
        if (!dm->TbCostField().isOpen())
            dm->TbCostField().open();
    } else if (!estimate.isEmpty()) {
        c.err << "velta2-cli print: для --estimate потрібна --workdir\n";
        return 2;
    }

    try {
        // The objects are destroyed in reverse order: access, then live, then found, then noData.
        // noData is the source when no folder was opened, and access stays null in that case.
        velta::report::MemoryDataSource noData;
        std::unique_ptr<velta::data::Dataset> found; // frxSelect: outlives the data source that shows it
        std::unique_ptr<velta::report::Tdm4ReportData> live;
        std::unique_ptr<velta::documents::Tdm4ScriptAccess> access;
        velta::report::ReportDataSource* data = &noData;
        if (dm) {
            live = std::make_unique<velta::report::Tdm4ReportData>(*dm);
            access = std::make_unique<velta::documents::Tdm4ScriptAccess>(*dm);
            data = live.get();
            if (search) {
                try {
                    // A criterion the search cannot apply ends with exit code 2, as it would
                    // before opening; a database error ends with exit code 1.
                    found = velta::calc::MakeCostSearchDataset(*dm->velta());
                    velta::calc::SearchCosts(*found, criteria);
                } catch (const velta::calc::CostSearchError& e) {
                    c.err << "velta2-cli print: " << e.message() << '\n';
                    return 2;
                } catch (const velta::data::fb::Error& e) {
                    c.err << "velta2-cli print: " << e.message() << '\n';
                    return 1;
                }
                // The found estimates are added next to the module's own datasets, under the name
                // frxSelect.
                live->addDataset(QStringLiteral("frxSelect"), *found);
            }
        }
        velta::report::ReportEngine engine(velta::report::loadFr3File(path), *data, access.get());
        // Every program variable is set before prepare, which runs the template.
        for (const auto& [name, value] :
             velta::report::programVariables(settings, folder, templatesFolder, flags))
            engine.setVariable(name, value);
        const velta::report::PreparedReport prepared = engine.prepare();
        // Warnings are printed but do not change the exit code.
        for (const QString& w : engine.warnings())
            c.err << "velta2-cli print: " << w << '\n';
        // Exactly one output path is non-empty here, so png is the only case left for the final
        // else.
        if (!pdf.isEmpty())
            velta::report::writePdf(prepared, pdf);
        else if (!html.isEmpty())
            velta::report::writeHtml(prepared, html);
        else if (!fp3.isEmpty())
            velta::report::savePrepared(prepared, fp3);
        else if (!xlsx.isEmpty())
            velta::report::writeXlsx(prepared, xlsx);
        else
            velta::report::writePng(prepared, png);
        // The page count is printed only once the output has been written without a ReportError.
        c.out << "Сторінок: " << prepared.pages.size() << "\n";
    } catch (const velta::report::ReportError& e) {
        c.err << "velta2-cli print: " << e.message() << '\n';
        return 1;
    }
    return 0;
}

velta::cli::CommandRegistration reg{
    {QStringLiteral("print"),
     QStringLiteral("ШАБЛОН [--estimate КОД | --search УМОВИ…] (--pdf ФАЙЛ | --png ТЕКА | --html ФАЙЛ | "
                    "--xlsx ФАЙЛ | --fp3 ФАЙЛ) [--workdir ТЕКА]"),
     QStringLiteral("надрукувати шаблон звіту над даними робочої теки у PDF, сторінки PNG, HTML, "
                    "електронну таблицю XLSX або підготовлений звіт (.fp3)"),
     runPrint}};

} // namespace
