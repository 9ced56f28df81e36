// velta2-cli search [--workdir DIR] [criteria]: the search of the program's search window over
// the estimates of a working folder. Prints one line per estimate found, in the window's order,
// with ID_Cost, Cost_Number, Cost_Date, Cust_Name, Address, Area, Sum_Full and Sum_Real separated
// by tabs, and then the totals line as the window's status bar shows it. A criterion that cannot
// be read is refused before anything runs, with the row's name in the message (exit code 2).

#include "commands.h"
#include "search_options.h"
#include "working_folder.h"

#include "calc/cost_search.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/fb/error.h"
#include "data/tdm4.h"

#include <QDate>
#include <QDir>

#include <memory>

namespace {

QString usage() {
    return QStringLiteral("виклик: velta2-cli search [--workdir ТЕКА] ") + velta::cli::searchOptionsUsage() +
           QLatin1Char('\n');
}

// A value as one field of the line: numbers with a full stop and fifteen significant digits, dates
// as the program shows them, texts on one line.
QString field(const QVariant& v) {
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    default: {
        QString text = v.toString();
        for (QChar& c : text) {
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        }
        return text;
    }
    }
}

int run(velta::cli::CommandContext& c) {
    bool ok = true;
    const QString folder =
        velta::cli::takeOption(c.args, QStringLiteral("--workdir"), QDir::currentPath(), &ok);
    velta::calc::CostSearchCriteria criteria;
    try {
        criteria = velta::cli::takeSearchOptions(c.args);
        // Read before the databases open, so that a mistyped value costs nothing.
        velta::calc::BuildCostSearchQuery(criteria);
    } catch (const velta::calc::CostSearchError& e) {
        c.err << "search: " << e.message() << '\n';
        return 2;
    }
    if (!ok || !c.args.isEmpty()) {
        c.err << usage();
        return 2;
    }
    try {
        const std::unique_ptr<velta::data::TDM4> dm =
            velta::cli::openWorkingFolder(folder, QStringLiteral("search"), c.err);
        if (!dm)
            return 1;
        const std::unique_ptr<velta::data::Dataset> found = velta::calc::MakeCostSearchDataset(*dm->velta());
        const velta::calc::CostSearchTotals totals = velta::calc::SearchCosts(*found, criteria);
        QStringList columns;
        for (const char* name :
             {"ID_Cost", "Cost_Number", "Cost_Date", "Cust_Name", "Address", "Area", "Sum_Full", "Sum_Real"})
            columns << QString::fromLatin1(name);
        for (int row = 0; row < found->recordCount(); ++row) {
            QStringList line;
            for (const QString& column : columns)
                line << field(found->valueAt(row, found->fieldIndex(column)));
            c.out << line.join(QLatin1Char('\t')) << '\n';
        }
        c.out << velta::calc::CostSearchTotalsLine(totals) << '\n';
        return 0;
    } catch (const velta::calc::CostSearchError& e) {
        c.err << "search: " << e.message() << '\n';
        return 2;
    } catch (const velta::data::fb::Error& e) {
        c.err << "search: " << e.message() << '\n';
        return 1;
    }
}

velta::cli::CommandRegistration reg{
    {QStringLiteral("search"), QStringLiteral("[--workdir ТЕКА] ") + velta::cli::searchOptionsUsage(),
     QStringLiteral("знайти кошториси за умовами вікна «Пошук»: рядок на кошторис і підсумки"), run}};

} // namespace
