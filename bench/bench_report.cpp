// Report speed: the shipped estimate template prepared over an estimate of
// about twenty pages (three collections, sixty sections each with four value
// lines) and written to PDF; and the first page of it painted, as a preview
// shows it.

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

std::unique_ptr<MemoryDataSource> largeEstimate() {
    auto data = std::make_unique<MemoryDataSource>();
    const QStringList cost = {QStringLiteral("Cost_Number"), QStringLiteral("Cost_Date"),
                              QStringLiteral("Cust_Name"),   QStringLiteral("Address"),
                              QStringLiteral("Agreement"),   QStringLiteral("Area"),
                              QStringLiteral("Sum_Full"),    QStringLiteral("PDV")};
    data->add(QStringLiteral("frxCost"), cost,
              {{QStringLiteral("15/24"), QDate(2024, 5, 14), QStringLiteral("ТОВ \"Агрофірма Колос\""),
                QStringLiteral("Київська обл., Броварський р-н"), QStringLiteral("Договір № 15"), 25000.0,
                120000.0, 20000.0}});
    std::vector<QVariantList> srv, lnk, val;
    int section = 0;
    for (int c = 1; c <= 3; ++c) {
        srv.push_back({c, QStringLiteral("Збірник робіт № %1").arg(c), 33333.33});
        for (int s = 0; s < 60; ++s) {
            ++section;
            lnk.push_back(
                {c, section,
                 QStringLiteral("Розділ робіт із землеустрою номер %1 з довгою назвою").arg(section),
                 QVariant(), QStringLiteral("180*1 +420*1*(1+0.1*(2-1))*1,15"), 738.3, 207.0, 531.3});
            for (int v = 0; v < 4; ++v)
                val.push_back({section, QStringLiteral("табл. 5.2.%1").arg(v), QStringLiteral("Кав х (1,15)"),
                               QStringLiteral("А = 180*1; В = 420*1"),
                               v == 0 ? QVariant(12.5) : QVariant(0.0)});
        }
    }
    auto& s = data->add(QStringLiteral("frxCostSrv"),
                        {QStringLiteral("ID_Service"), QStringLiteral("Name"), QStringLiteral("Summ")}, srv);
    auto& l = data->add(QStringLiteral("frxCostLnk"),
                        {QStringLiteral("ID_Service"), QStringLiteral("ID_CostLnk"), QStringLiteral("Name"),
                         QStringLiteral("Note"), QStringLiteral("Calculation"), QStringLiteral("Sum"),
                         QStringLiteral("Sum_Field"), QStringLiteral("Sum_Cameral")},
                        lnk);
    auto& v = data->add(QStringLiteral("frxCostValue"),
                        {QStringLiteral("ID_CostLnk"), QStringLiteral("Name"), QStringLiteral("Description"),
                         QStringLiteral("Calculation"), QStringLiteral("SumValue")},
                        val);
    l.setMaster(&s, {QStringLiteral("ID_Service")}, {QStringLiteral("ID_Service")});
    v.setMaster(&l, {QStringLiteral("ID_CostLnk")}, {QStringLiteral("ID_CostLnk")});
    return data;
}

PreparedReport prepare(MemoryDataSource& data) {
    ReportEngine engine(loadFr3File(QStringLiteral(VELTA_SOURCE_DIR "/share/templates/Смета.fr3")), data);
    for (const char* name : {"FirmName", "WorkerPOS", "WorkerFIO", "BossPOS", "BossFIO"})
        engine.setVariable(QLatin1String(name), velta::script::Value(QStringLiteral("Текст")));
    for (const char* name : {"PercentNDS", "PercentEDP", "PercentExpertise", "MinSumExpertise"})
        engine.setVariable(QLatin1String(name), velta::script::Value(0));
    return engine.prepare();
}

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
