// The preview's speed: from the command to the first page on screen for the
// twenty-page estimate (the report prepared, the window given the pages,
// shown and its first page painted), and the window's part alone.

#include "common/large_estimate.h"
#include "core/number_format.h"
#include "docwin/preview_window.h"
#include "ui/prompter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void paintFirstPage(velta::docwin::PreviewWindow& window) {
    window.show();
    // Painted now, not when the event loop gets round to it.
    window.findChild<QWidget*>(QStringLiteral("pages"))->repaint();
}

void BM_PreviewFirstPageOnScreen(benchmark::State& state) {
    auto data = velta::bench::largeEstimate();
    velta::ui::ScriptedPrompter prompter;
    int pages = 0;
    for (auto _ : state) {
        velta::docwin::PreviewWindow window(prompter);
        window.resize(900, 1000);
        window.setReport(velta::bench::prepare(*data));
        paintFirstPage(window);
        pages = int(window.report().pages.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewFirstPageOnScreen)->Unit(benchmark::kMillisecond);

void BM_PreviewWindowOnly(benchmark::State& state) {
    auto data = velta::bench::largeEstimate();
    const velta::report::PreparedReport prepared = velta::bench::prepare(*data);
    velta::ui::ScriptedPrompter prompter;
    for (auto _ : state) {
        velta::docwin::PreviewWindow window(prompter);
        window.resize(900, 1000);
        window.setReport(prepared);
        paintFirstPage(window);
    }
}
BENCHMARK(BM_PreviewWindowOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velta::core::NumberFormat::setCurrent(velta::core::NumberFormat::ukrainian());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
