// The estimate search of a large office: 10,000 estimates. Each run is one "Знайти" as the window
// runs it: the statement built from the criteria, the result set re-read with every column of
// Cost, and the count, hectares and sum walked over it. Measured with no criterion (every
// estimate found), with a customer text, and with date and area ranges together; beside them the
// bare read of every estimate, which is what the search cannot do without.

#include "calc/cost_search.h"
#include "common/large_office.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/schema/database_files.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velta;
namespace row = calc::search_row;

// The large office's estimates given customers, dates and areas that differ, once per run.
data::Database& estimates() {
    static const std::unique_ptr<data::Database> db = [] {
        auto d = bench::openDatabase(bench::largeOfficeFolder(), data::schema::estimatesFileName);
        d->run(R"(Update "Cost" Set "Cust_Name" = 'Петренко ' || Mod("ID_Cost", 14),
                  "Cost_Date" = Date '2020-01-01' + Mod("ID_Cost" * 7919, 2000),
                  "Area" = Mod("ID_Cost" * 31, 1000) * 25, "Sum_Real" = Mod("ID_Cost", 3) * 1000)",
               {});
        d->commit();
        return d;
    }();
    return *db;
}

void search(benchmark::State& state, const calc::CostSearchCriteria& criteria) {
    std::unique_ptr<data::Dataset> found = calc::MakeCostSearchDataset(estimates());
    int count = 0;
    for (auto _ : state) {
        const calc::CostSearchTotals totals = calc::SearchCosts(*found, criteria);
        count = totals.count;
        benchmark::DoNotOptimize(totals.sum);
    }
    state.counters["found"] = count;
}

void BM_SearchEverything(benchmark::State& state) {
    search(state, {});
}
BENCHMARK(BM_SearchEverything)->Unit(benchmark::kMillisecond);

void BM_SearchCustomer(benchmark::State& state) {
    calc::CostSearchCriteria c;
    c.texts[row::Customer] = QStringLiteral("ренко 1");
    search(state, c);
}
BENCHMARK(BM_SearchCustomer)->Unit(benchmark::kMillisecond);

void BM_SearchDateAndAreaRanges(benchmark::State& state) {
    calc::CostSearchCriteria c;
    c.texts[row::Date] = QStringLiteral("01.01.2021-31.12.2021");
    c.texts[row::Area] = QStringLiteral("5000-15000");
    search(state, c);
}
BENCHMARK(BM_SearchDateAndAreaRanges)->Unit(benchmark::kMillisecond);

// What the database read alone costs: every estimate with every column, no result set, no totals.
void BM_BareSelectEverything(benchmark::State& state) {
    data::Database& db = estimates();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.run(QStringLiteral(R"(Select * From "Cost" Order BY "ID_Cost")"), {}));
}
BENCHMARK(BM_BareSelectEverything)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
