// Report speed: the shipped estimate template prepared over an estimate of
// about twenty pages (three collections, sixty sections each with four value
// lines) and written to PDF; and the first page of it painted, as a preview
// shows it.

#include "common/large_estimate.h"
#include "core/number_format.h"
#include "documents/report/fr3_reader.h"
#include "documents/report/report_engine.h"
#include "documents/report/report_output.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace velta::report;
using velta::bench::largeEstimate;
using velta::bench::prepare;

void BM_EstimateToPdf(benchmark::State& state) {
    auto data = largeEstimate();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const PreparedReport r = prepare(*data);
        pages = int(r.pages.size());
        writePdf(r, dir.filePath(QStringLiteral("out.pdf")));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_EstimateToPdf)->Unit(benchmark::kMillisecond);

void BM_EstimatePrepareOnly(benchmark::State& state) {
    auto data = largeEstimate();
    for (auto _ : state)
        benchmark::DoNotOptimize(prepare(*data));
}
BENCHMARK(BM_EstimatePrepareOnly)->Unit(benchmark::kMillisecond);

// What a preview waits for before its first page: the report prepared and page 1 painted at 96 dpi.
void BM_FirstPagePainted(benchmark::State& state) {
    auto data = largeEstimate();
    for (auto _ : state) {
        const PreparedReport r = prepare(*data);
        QImage image(794, 1123, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, r.pages.front(), 1.0, 96);
    }
}
BENCHMARK(BM_FirstPagePainted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    velta::core::NumberFormat::setCurrent(velta::core::NumberFormat::ukrainian());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
