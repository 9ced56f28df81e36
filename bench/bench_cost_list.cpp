// The estimate list of a large office: 10,000 estimates in the grid. Measures each change of the
// sort key and of the filter box as the user makes it, through the list widget, up to the grid
// painted again: the re-read of TbCost in the new order (or the record filter over the fetched
// rows), the model reset, the current estimate found again and the visible rows drawn. And the
// scrolling: the whole list page by page with every page's rows drawn, by the scroll bar (the
// current estimate stays) and by the PageDown key (the current estimate and its details follow).

#include "common/large_office.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/schema/database_files.h"
#include "data/schema/schema.h"
#include "data/tdm4.h"
#include "estimates/cost_list.h"
#include "estimates/cost_rules.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using velta::data::Database;
using velta::data::TDM4;
using velta::estimates::CostList;

namespace {

constexpr int kEstimates = 10000;

using velta::bench::peakMemoryMiB;

// The working folder, made once per run: the estimates differ in every sort key, a third are
// finished, another third are in work with a deadline, and some carry a note, a mark and a payment.
const QString& folder() {
    static QString path;
    if (!path.isEmpty())
        return path;
    path = velta::bench::emptyFolder();

    const QStringList surnames = {"Андрієнко", "Бондар",   "Гнатюк",   "Ґудзь",   "Євтушенко",
                                  "Іваненко",  "Їжакевич", "Коваль",   "Мельник", "Олійник",
                                  "Петренко",  "Шевчук",   "Яковенко", "ТОВ Агро"};
    const QStringList places = {"м. Біла Церква", "с. Гора",         "м. Ірпінь",  "с. Гатне",
                                "м. Васильків",   "с. Єлизаветівка", "м. Українка"};
    Database velta(QDir(path).filePath(QString::fromLatin1(velta::data::schema::estimatesFileName)),
                   QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    const QDate base(2020, 1, 1);
    for (int c = 1; c <= kEstimates; ++c) {
        // A scrambled order, so that no key follows the creation order.
        const int k = (c * 7919) % kEstimates;
        const QDate date = base.addDays(k % 1800);
        QVariantMap row = {
            {"ID", c},
            {"NUM", QStringLiteral("%1/ЗК/%2").arg(k + 1).arg(date.year())},
            {"DATE", date},
            {"CUST", QStringLiteral("%1 %2").arg(surnames[k % surnames.size()]).arg(k)},
            {"ADDR", QStringLiteral("%1, вул. Садова, %2").arg(places[(k / 3) % places.size()]).arg(k % 97)},
            {"AREA", 100.0 + (k * 37) % 50000},
            {"SUM", 500.0 + (k * 13) % 20000},
            {"LAST", QVariant()},
            {"FINISH", QVariant()},
            {"PAID", QVariant()},
            {"PAYDATE", QVariant()},
            {"COLOR", QVariant()},
            {"NOTE", QVariant()},
        };
        if (c % 3 != 0)
            row["LAST"] = date.addDays(90);
        if (c % 3 == 1) {
            row["FINISH"] = date.addDays(60);
            row["PAID"] = row["SUM"];
            row["PAYDATE"] = date.addDays(61);
        }
        if (c % 17 == 0)
            row["COLOR"] = 0x80C0FF;
        if (c % 10 == 0)
            row["NOTE"] = QStringLiteral("Замовник просив подзвонити перед виїздом на ділянку.");
        velta.run(
            R"(Insert Into "Cost" ("ID_Cost", "Cost_Number", "Cost_Date", "Cust_Name", "Address", "Area", )"
            R"("Sum_Full", "Sum", "DateLast", "DateFinish", "Payment_Sum", "Payment_Date", "Color", "Note") )"
            R"(Values (:ID, :NUM, :DATE, :CUST, :ADDR, :AREA, :SUM, :SUM, :LAST, :FINISH, :PAID, :PAYDATE, )"
            R"(:COLOR, :NOTE))",
            row);
        velta.run(R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", "Name") )"
                  R"(Values (:ID, :ID, 1, 1, 'Збірник'))",
                  {{"ID", c}});
    }
    velta.run(R"(Set Generator "ID_GEN_COST" To 10000)", {});
    velta.run(R"(Set Generator "ID_GEN_COSTSRV" To 10000)", {});
    velta.commit();
    return path;
}

// The data module and the list widget shown at the size of a working window.
struct Window {
    velta::ui::ScriptedPrompter prompter;
    std::unique_ptr<TDM4> dm;
    std::unique_ptr<CostList> list;

    Window() {
        TDM4::Options o;
        o.workingFolder = folder();
        dm = std::make_unique<TDM4>(o);
        if (!dm->start())
            throw std::runtime_error(dm->connectionError().toStdString());
        list = std::make_unique<CostList>(*dm, prompter);
        list->resize(1300, 560);
        list->show();
        list->setSortKey(velta::estimates::kDefaultSortKey);
        // The user is somewhere in the middle of the list.
        dm->TbCost().moveTo(kEstimates / 2);
        settle();
    }
    // The grid drawn as it now stands.
    void settle() {
        QApplication::processEvents();
        list->grid()->viewport()->repaint();
    }
};

Window& window() {
    static Window w;
    return w;
}

void report(benchmark::State& state) {
    state.counters["rows"] = window().dm->TbCost().recordCount();
    state.counters["peak_MiB"] = peakMemoryMiB();
}

// One press of sort button `key`, coming from another key.
void BM_SortKeyChange(benchmark::State& state) {
    Window& w = window();
    const int key = int(state.range(0));
    w.list->setFilterState(0);
    for (auto _ : state) {
        state.PauseTiming();
        w.list->setSortKey(key == 0 ? 1 : 0);
        w.settle();
        state.ResumeTiming();
        w.list->setSortKey(key);
        w.settle();
    }
    if (w.list->sortKey() != key)
        state.SkipWithError("the sort button did not stay pressed");
    report(state);
}
BENCHMARK(BM_SortKeyChange)->DenseRange(0, 8)->ArgName("key")->Unit(benchmark::kMillisecond)->Iterations(5);

// One change of the filter box to `filter`, coming from another state, under the date order.
void BM_FilterChange(benchmark::State& state) {
    Window& w = window();
    const int filter = int(state.range(0));
    w.list->setSortKey(velta::estimates::kDefaultSortKey);
    for (auto _ : state) {
        state.PauseTiming();
        w.list->setFilterState(filter == 0 ? 1 : 0);
        w.settle();
        state.ResumeTiming();
        w.list->setFilterState(filter);
        w.settle();
    }
    report(state);
}
BENCHMARK(BM_FilterChange)->DenseRange(0, 2)->ArgName("filter")->Unit(benchmark::kMillisecond)->Iterations(5);

// Reordering by the customer while "в роботі" stays in force over the re-read rows.
void BM_SortByCustomerUnderFilter(benchmark::State& state) {
    Window& w = window();
    w.list->setFilterState(1);
    for (auto _ : state) {
        state.PauseTiming();
        w.list->setSortKey(2);
        w.settle();
        state.ResumeTiming();
        w.list->setSortKey(3);
        w.settle();
    }
    w.list->setFilterState(0);
    report(state);
}
BENCHMARK(BM_SortByCustomerUnderFilter)->Unit(benchmark::kMillisecond)->Iterations(5);

// The grid's visible rows drawn as they now stand, into an image the size of its viewport (the
// scrolled-to rows are drawn whether or not the platform shows the window).
void paintRows(QTableView* grid, QImage& canvas) {
    if (canvas.size() != grid->viewport()->size())
        canvas = QImage(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    grid->viewport()->render(&canvas);
}

void reportPages(benchmark::State& state, double pages) {
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
    // Seconds per page: the inverse of the pages-per-second rate over the timed run.
    state.counters["s_per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    report(state);
}

// The scroll bar's page step from the first row to the last, every page drawn. The current
// estimate does not move, as when the user scrolls with the mouse.
void BM_ScrollWholeListByPages(benchmark::State& state) {
    Window& w = window();
    w.list->setFilterState(0);
    w.list->setSortKey(velta::estimates::kDefaultSortKey);
    QTableView* grid = w.list->grid();
    QScrollBar* bar = grid->verticalScrollBar();
    QImage canvas;
    double pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(bar->minimum());
        w.settle();
        state.ResumeTiming();
        while (bar->value() < bar->maximum()) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            paintRows(grid, canvas);
            ++pages;
        }
    }
    if (bar->maximum() <= 0 || bar->value() != bar->maximum())
        state.SkipWithError("the grid did not scroll to its last row");
    reportPages(state, pages);
}
BENCHMARK(BM_ScrollWholeListByPages)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// PageDown pressed in the grid, page after page from the first row: the current estimate moves
// a page at a time, so its collections and sections are read again at every press.
void BM_PageDownKey(benchmark::State& state) {
    constexpr int kPresses = 40;
    Window& w = window();
    w.list->setFilterState(0);
    w.list->setSortKey(velta::estimates::kDefaultSortKey);
    QTableView* grid = w.list->grid();
    QImage canvas;
    double pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.dm->TbCost().moveTo(0);
        w.settle();
        state.ResumeTiming();
        for (int i = 0; i < kPresses; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(grid, &press);
            paintRows(grid, canvas);
            ++pages;
        }
    }
    if (w.dm->TbCost().currentIndex() <= kPresses)
        state.SkipWithError("PageDown did not move the current estimate a page at a time");
    reportPages(state, pages);
}
BENCHMARK(BM_PageDownKey)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
