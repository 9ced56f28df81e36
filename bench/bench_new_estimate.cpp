// velta2-cli new-estimate with a shipped template, timed as a whole process the way a script runs
// it: process start, opening the working folder through the data module, the estimate made, the
// template applied, a parameter typed in, the calculation and the commit. On a fresh working folder
// with the shipped catalogue and templates, and on one that also holds 10,000 estimates.

#include "data/database.h"
#include "data/schema/database_files.h"
#include "data/schema/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kTemplate = QStringLiteral(
    "Технічна документація із землеустрою щодо встановлення (відновлення) меж земельної ділянки в натурі (на "
    "місцевості)");

QString companionPath() {
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../tools/velta2-cli/velta2-cli"));
}

// A working folder with the shipped catalogue and templates and `estimates` estimates of one
// section each, kept for the whole run.
QString shippedFolder(int estimates) {
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    const QString path = dirs.back()->path();
    velta::data::schema::CreateOptions options;
    options.shareDir = QStringLiteral(VELTA_SOURCE_DIR "/share");
    velta::data::schema::createDatabases(path, options);
    velta::data::Database velta(
        QDir(path).filePath(QString::fromLatin1(velta::data::schema::estimatesFileName)),
        QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    for (int c = 1; c <= estimates; ++c) {
        velta.run(R"(Insert Into "Cost" ("ID_Cost", "Cost_Number", "Cust_Name", "Sum_Full") )"
                  R"(Values (:ID, :NUM, 'Замовник кошторису', 1200))",
                  {{"ID", c}, {"NUM", QString::number(c)}});
        velta.run(
            R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number") Values (:ID, :ID, 1, 1))",
            {{"ID", c}});
        velta.run(
            R"(Insert Into "CostLnk" ("ID_CostLnk", "ID_Cost", "ID_Service", "ID_ServiceList", "Number", )"
            R"("ID_ServiceType", "Name") Values (:ID, :ID, 1, 162, 1, 0, 'Розділ'))",
            {{"ID", c}});
    }
    if (estimates > 0) {
        for (const char* g : {"ID_GEN_COST", "ID_GEN_COSTSRV", "ID_GEN_COSTLNK"})
            velta.run(QStringLiteral("Set Generator \"%1\" To %2").arg(QLatin1String(g)).arg(estimates), {});
    }
    velta.commit();
    return path;
}

void BM_NewEstimateWithTemplate(benchmark::State& state) {
    if (!QFileInfo(companionPath()).isExecutable()) {
        state.SkipWithError("velta2-cli is not built beside the bench folder");
        return;
    }
    const QString folder = shippedFolder(int(state.range(0)));
    const QStringList args{QStringLiteral("new-estimate"),
                           QStringLiteral("--workdir"),
                           folder,
                           QStringLiteral("--template"),
                           kTemplate,
                           QStringLiteral("--area"),
                           QStringLiteral("2500"),
                           QStringLiteral("--param"),
                           QStringLiteral("1/Кількість земельних ділянок=2")};
    for (auto _ : state) {
        QProcess companion;
        QElapsedTimer clock;
        clock.start();
        companion.start(companionPath(), args);
        const bool finished = companion.waitForFinished(60000);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (!finished || companion.exitCode() != 0) {
            state.SkipWithError(("new-estimate failed: " + companion.readAllStandardError()).constData());
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_NewEstimateWithTemplate)
    ->ArgName("estimates")
    ->Arg(0)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
