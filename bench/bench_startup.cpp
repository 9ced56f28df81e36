// The program's start on a large office's working folder (the data-layer bench's 10,000 estimates
// with 50,000 sections and a catalogue of 30,000 price rows): from the process start to the main
// window shown and painted, and the peak memory of the program. velta2 runs as a child process
// under the offscreen platform with its measurement aid VELTA_EXIT_WHEN_SHOWN, which makes it
// print "shown" and leave once the window is up.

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

// The data-layer bench's folder, made once per run.
const QString& folder() {
    static std::unique_ptr<QTemporaryDir> dir;
    static QString path;
    if (dir)
        return path;
    dir = std::make_unique<QTemporaryDir>();
    path = dir->path();
    velta::data::schema::CreateOptions options;
    options.emptyCatalogue = true;
    velta::data::schema::createDatabases(path, options);
    {
        Database service(QDir(path).filePath(QString::fromLatin1(velta::data::schema::catalogueFileName)),
                         QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        service.run(R"(Insert Into "Service" ("ID_Service", "Name") Values (1, 'Збірник'))", {});
        for (int s = 1; s <= 300; ++s) {
            service.run(R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "Number", "Name") )"
                        R"(Values (:ID, 1, :N, 'Розділ каталогу'))",
                        {{"ID", s}, {"N", s}});
        }
        for (int r = 1; r <= 30000; ++r) {
            service.run(R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "A", "B") )"
                        R"(Values (:ID, :L, :N, 123.45, 67.8))",
                        {{"ID", r}, {"L", (r - 1) / 100 + 1}, {"N", (r - 1) % 100 + 1}});
        }
        service.commit();
    }
    Database velta(QDir(path).filePath(QString::fromLatin1(velta::data::schema::estimatesFileName)),
                   QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    int lnk = 0;
    for (int c = 1; c <= 10000; ++c) {
        velta.run(
            R"(Insert Into "Cost" ("ID_Cost", "Cost_Number", "Cust_Name", "Address", "Sum_Full", "Sum") )"
            R"(Values (:ID, :NUM, 'Замовник кошторису з довгою назвою', 'м. Київ, вул. Хрещатик, 1', )"
            R"(1200, 1200))",
            {{"ID", c}, {"NUM", QString::number(c)}});
        velta.run(R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", "Name") )"
                  R"(Values (:ID, :ID, 1, 1, 'Збірник'))",
                  {{"ID", c}});
        for (int s = 1; s <= 5; ++s) {
            velta.run(
                R"(Insert Into "CostLnk" ("ID_CostLnk", "ID_Cost", "ID_Service", "Number", "Name", "Sum") )"
                R"(Values (:ID, :C, 1, :N, 'Розділ кошторису', 240))",
                {{"ID", ++lnk}, {"C", c}, {"N", s}});
        }
    }
    velta.run(R"(Set Generator "ID_GEN_COST" To 10000)", {});
    velta.run(R"(Set Generator "ID_GEN_COSTLNK" To 50000)", {});
    velta.commit();
    return path;
}

void BM_StartToMainWindow(benchmark::State& state) {
    if (!QFileInfo(programPath()).isExecutable()) {
        state.SkipWithError("velta2 is not built beside the bench folder");
        return;
    }
    const QString working = folder();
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
