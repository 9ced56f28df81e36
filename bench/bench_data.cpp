// The data module on a large office's databases: 10,000 estimates with
// 50,000 sections and a catalogue of 30,000 price rows. Measures the start
// (connect, upgrade checks, opening every dataset) and posting 1,000 rows,
// and reports the peak memory of the process.

#include "common/large_office.h"
#include "data/database.h"
#include "data/schema/database_files.h"
#include "data/schema/schema.h"
#include "data/tdm4.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using velta::data::Database;
using velta::data::TDM4;

namespace {

using velta::bench::largeOfficeFolder;
using velta::bench::peakMemoryMiB;

// The large office's folder, and a numbering rule that parses the previous estimate number and
// adds one: "41" gives "42", and text that does not parse as a number gives "1".
TDM4::Options options() {
    TDM4::Options o;
    o.workingFolder = largeOfficeFolder();
    o.nextCostNumber = [](const QString& previous) { return QString::number(previous.toInt() + 1); };
    return o;
}

void BM_StartTDM4(benchmark::State& state) {
    options();
    for (auto _ : state) {
        TDM4 dm(options());
        if (!dm.start())
            state.SkipWithError(dm.connectionError().toStdString().c_str());
        benchmark::DoNotOptimize(dm.TbCost().recordCount());
        // Walking the list re-reads each estimate's collections and sections, as the main window does.
        if (state.range(0)) {
            for (dm.TbCost().first(); !dm.TbCost().eof(); dm.TbCost().next())
                benchmark::DoNotOptimize(dm.TbCostLnk().recordCount());
        }
    }
    // Read after all iterations, so it is the process's peak over the whole benchmark so far.
    state.counters["peak_MiB"] = peakMemoryMiB();
}
BENCHMARK(BM_StartTDM4)->Arg(0)->Arg(1)->ArgName("walk")->Unit(benchmark::kMillisecond)->Iterations(3);

// Each iteration posts 1,000 estimates and commits once, so one commit's cost is spread over the
// 1,000 posts; the rows stay, so three iterations add 3,000 estimates.
void BM_Post1000Estimates(benchmark::State& state) {
    TDM4 dm(options());
    dm.start();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            dm.TbCost().append();
            dm.TbCost().setValue(QStringLiteral("Cust_Name"), QStringLiteral("Новий замовник"));
            // A distinct sum per row: i = 0 stores 100.0, i = 999 stores 1099.0.
            dm.TbCost().setValue(QStringLiteral("Sum_Full"), 100.0 + i);
            dm.TbCost().post();
        }
        dm.commit();
    }
    state.counters["peak_MiB"] = peakMemoryMiB();
}
BENCHMARK(BM_Post1000Estimates)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Post1000Sections(benchmark::State& state) {
    TDM4 dm(options());
    dm.start();
    for (auto _ : state) {
        // Same pattern as the estimates, but on the sections dataset, with every new section
        // pointing at service 1.
        for (int i = 0; i < 1000; ++i) {
            dm.TbCostLnk().append();
            dm.TbCostLnk().setValue(QStringLiteral("ID_Service"), 1);
            dm.TbCostLnk().setValue(QStringLiteral("Name"), QStringLiteral("Розділ"));
            dm.TbCostLnk().post();
        }
        dm.commit();
    }
    state.counters["peak_MiB"] = peakMemoryMiB();
}
BENCHMARK(BM_Post1000Sections)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Made before any benchmark runs so the data module's Qt objects have an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
