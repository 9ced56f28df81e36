// The program's start on a large office's working folder (the data-layer bench's 10,000 estimates
// with 50,000 sections and a catalogue of 30,000 price rows): from the process start to the main
// window shown and painted, and the peak memory of the program. velta2 runs as a child process
// under the offscreen platform with its measurement aid VELTA_EXIT_WHEN_SHOWN, which makes it
// print "shown" and leave once the window is up.

#include "common/large_office.h"
#include "data/database.h"
#include "data/schema/database_files.h"
#include "data/schema/schema.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

using velta::data::Database;

namespace {

// The program beside the bench folder of the same build.
QString programPath() {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../velta2"));
}

void BM_StartToMainWindow(benchmark::State& state) {
    if (!QFileInfo(programPath()).isExecutable()) {
        state.SkipWithError("velta2 is not built beside the bench folder");
        return;
    }
    const QString working = velta::bench::largeOfficeFolder();
    QTemporaryDir home; // the registry's profile file of the runs
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTA_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));

    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(working);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        clock.start();
        program.start(programPath(), {});
        QByteArray out;
        const QDeadlineTimer deadline(60000);
        while (!out.contains("shown\n") && !deadline.hasExpired() && program.waitForReadyRead(1000))
            out += program.readAllStandardOutput();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        program.waitForFinished(30000);
        if (!out.contains("shown\n")) {
            state.SkipWithError(
                ("velta2 did not show its window: " + program.readAllStandardError()).constData());
            return;
        }
        state.SetIterationTime(seconds);
    }
    // The largest resident size any child reached: every child here is one run of the program.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
