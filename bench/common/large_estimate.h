/*
 * Builds in memory the estimate data the report benches print, and prepares the shipped template
 * over it. largeEstimate() adds four tables: one header row, 3 collections, 180 sections and 720
 * value lines. It then ties the sections to the collections and the value lines to the sections by
 * key through setMaster. prepare() loads the template file, sets the program's text and number
 * variables and runs the engine over the data source passed in.
 */
#pragma once
// The report benches' estimate: about twenty pages of the shipped estimate
// template (three collections, sixty sections each with four value lines),
// in memory, and its preparation with the program's variables.

#include "documents/report/fr3_reader.h"
#include "documents/report/report_data.h"
#include "documents/report/report_engine.h"

#include <QDate>

#include <memory>

namespace velta::bench {

using namespace velta::report;

inline std::unique_ptr<MemoryDataSource> largeEstimate() {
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
    // section runs on across collections, so the section keys are 1..180 and collection 2 holds
    // sections 61..120.
    int section = 0;
    for (int c = 1; c <= 3; ++c) {
        srv.push_back({c, QStringLiteral("Збірник робіт № %1").arg(c), 33333.33});
        for (int s = 0; s < 60; ++s) {
            ++section;
            // Every section row leaves Note null and carries the same calculation text and sums.
            lnk.push_back(
                {c, section,
                 QStringLiteral("Розділ робіт із землеустрою номер %1 з довгою назвою").arg(section),
                 QVariant(), QStringLiteral("180*1 +420*1*(1+0.1*(2-1))*1,15"), 738.3, 207.0, 531.3});
            // Only the first of each section's four value lines carries a sum, 12.5; the other
            // three carry 0.
            for (int v = 0; v < 4; ++v)
                val.push_back({section, QStringLiteral("табл. 5.2.%1").arg(v), QStringLiteral("Кав х (1,15)"),
                               QStringLiteral("А = 180*1; В = 420*1"),
                               v == 0 ? QVariant(12.5) : QVariant(0.0)});
        }
    }
    // add returns a reference to the table it created, kept here for the master links below.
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
    // Each detail table is tied to its master by the same-named key column on both sides: sections
    // by ID_Service, value lines by ID_CostLnk.
    l.setMaster(&s, {QStringLiteral("ID_Service")}, {QStringLiteral("ID_Service")});
    v.setMaster(&l, {QStringLiteral("ID_CostLnk")}, {QStringLiteral("ID_CostLnk")});
    return data;
}

inline PreparedReport prepare(MemoryDataSource& data) {
    // The template path is fixed at build time from VELTA_SOURCE_DIR, so the template is read from
    // the source tree.
    ReportEngine engine(loadFr3File(QStringLiteral(VELTA_SOURCE_DIR "/share/templates/Смета.fr3")), data);
    // The five text variables all get the same placeholder text, and the four numeric ones get 0.
    for (const char* name : {"FirmName", "WorkerPOS", "WorkerFIO", "BossPOS", "BossFIO"})
        engine.setVariable(QLatin1String(name), velta::script::Value(QStringLiteral("Текст")));
    for (const char* name : {"PercentNDS", "PercentEDP", "PercentExpertise", "MinSumExpertise"})
        engine.setVariable(QLatin1String(name), velta::script::Value(0));
    return engine.prepare();
}

} // namespace velta::bench
