// An office of years of estimates: the costs that must not grow with the number of estimates
// stored. Each size is its own working folder: a priced collection of 30 sections and that many
// estimates of five sections each (two parameter values and three lines per section), opened as
// the program opens it, so the start-up has brought the index statistics up to date.
//
// BM_CalculateAll/N is `calculate --all` over the N estimates (every estimate loaded, calculated,
// saved and committed, then the statistics refreshed); it reports the time per estimate.
// BM_AddEstimate/N is a new estimate made in the estimate list and committed: the new-number rule
// over the estimate with the highest key, the insert and the commit.
//
// The sizes are VELTA_OFFICE_SIZES (default "100,1000"); the 10,000 office takes minutes, so it
// runs only when asked: VELTA_OFFICE_SIZES=100,1000,10000.

#include "calc/calculate_command.h"
#include "calc/sql_estimate_store.h"
#include "common/calc_catalogue.h"
#include "common/large_office.h"
#include "common/office_fill.h"
#include "data/schema/statistics.h"
#include "data/tdm4.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>

namespace {

using velta::data::Database;
namespace schema = velta::data::schema;

constexpr int kSectionsPerCollection = 30;

const QString& officeFolder(int estimates) {
    static std::map<int, QString> folders;
    auto it = folders.find(estimates);
    if (it != folders.end())
        return it->second;
    const QString folder = velta::bench::emptyFolder();
    {
        auto service = velta::bench::openDatabase(folder, schema::catalogueFileName);
        velta::bench::buildCatalogue(*service, 1, kSectionsPerCollection);
        auto velta = velta::bench::openDatabase(folder, schema::estimatesFileName);
        velta::test::fillOffice(*velta, estimates, 1, {1, 2, 3, 4, 5});
        // The category of a price row is 1 or 2.
        velta->run(QStringLiteral(R"(UPDATE "CostParam" SET "PValue" = 2 WHERE "ID_TypeParameter" = 2)"), {});
        velta->commit();
    }
    return folders.emplace(estimates, folder).first->second;
}

std::unique_ptr<velta::data::TDM4> openOffice(int estimates) {
    velta::data::TDM4::Options o;
    o.workingFolder = officeFolder(estimates);
    auto dm = std::make_unique<velta::data::TDM4>(o);
    if (!dm->start())
        return nullptr;
    return dm;
}

void BM_CalculateAll(benchmark::State& state, int estimates) {
    auto dm = openOffice(estimates);
    if (!dm) {
        state.SkipWithError("the office did not open");
        return;
    }
    const velta::calc::CalcSettings settings = velta::bench::settings();
    double perEstimate = 0, cpuPerEstimate = 0;
    for (auto _ : state) {
        // As velta2-cli calculate --all runs it.
        velta::calc::SqlEstimateStore store(*dm->velta());
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        const std::vector<int> keys = store.estimateKeys();
        for (int key : keys)
            velta::calc::CalculateEstimate(store, *dm->service(), key, settings);
        schema::refreshStatistics(*dm->velta(), schema::DatabaseKind::Estimates);
        perEstimate =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
            double(keys.size());
        cpuPerEstimate = 1000.0 * double(std::clock() - c0) / CLOCKS_PER_SEC / double(keys.size());
    }
    state.counters["estimates"] = estimates;
    state.counters["ms_per_estimate"] = perEstimate;
    // The processor time of the process, the engine's threads included: what a busy disk
    // disturbs less than the wall clock, which waits for every commit to reach the disk.
    state.counters["cpu_ms_per_estimate"] = cpuPerEstimate;
}

void BM_AddEstimate(benchmark::State& state, int estimates) {
    auto dm = openOffice(estimates);
    if (!dm) {
        state.SkipWithError("the office did not open");
        return;
    }
    velta::data::Dataset& cost = dm->TbCost();
    for (auto _ : state) {
        cost.append();
        cost.setValue(QStringLiteral("Cust_Name"), QStringLiteral("Новий замовник"));
        cost.post();
        dm->commit();
    }
    state.counters["estimates"] = estimates;
}

std::vector<int> sizes() {
    std::vector<int> out;
    const QString text = qEnvironmentVariable("VELTA_OFFICE_SIZES", QStringLiteral("100,1000"));
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts))
        if (const int n = part.trimmed().toInt(); n > 0)
            out.push_back(n);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    for (int n : sizes())
        benchmark::RegisterBenchmark(QStringLiteral("BM_CalculateAll/%1").arg(n).toStdString().c_str(),
                                     [n](benchmark::State& s) { BM_CalculateAll(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    for (int n : sizes())
        benchmark::RegisterBenchmark(QStringLiteral("BM_AddEstimate/%1").arg(n).toStdString().c_str(),
                                     [n](benchmark::State& s) { BM_AddEstimate(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
