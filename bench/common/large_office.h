#pragma once
// What several benches share: the peak memory of the process, and the working folder of a large
// office (10,000 estimates with 50,000 sections, a catalogue of 30,000 price rows), made once
// per bench run in a temporary folder.

#include "data/database.h"
#include "data/schema/database_files.h"
#include "data/schema/schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace velta::bench {

// The largest resident size the process has reached, in MiB (0 where /proc is not there).
inline double peakMemoryMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

// A database of the folder, opened as the program opens it.
inline std::unique_ptr<data::Database> openDatabase(const QString& folder, const char* file) {
    return std::make_unique<data::Database>(QDir(folder).filePath(QString::fromLatin1(file)),
                                            QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
}

// Both databases without the shipped catalogue, in a temporary folder kept for the whole run.
inline QString emptyFolder() {
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    const QString path = dirs.back()->path();
    data::schema::CreateOptions options;
    options.emptyCatalogue = true;
    data::schema::createDatabases(path, options);
    return path;
}

// The large office's folder: one collection of 300 sections with 100 price rows each, and
// 10,000 estimates of one collection and five sections each.
inline const QString& largeOfficeFolder() {
    static const QString path = [] {
        const QString folder = emptyFolder();
        {
            auto service = openDatabase(folder, data::schema::catalogueFileName);
            service->run(R"(Insert Into "Service" ("ID_Service", "Name") Values (1, 'Збірник'))", {});
            for (int s = 1; s <= 300; ++s) {
                service->run(
                    R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "Number", "Name") )"
                    R"(Values (:ID, 1, :N, 'Розділ каталогу'))",
                    {{"ID", s}, {"N", s}});
            }
            for (int r = 1; r <= 30000; ++r) {
                service->run(
                    R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "A", "B") )"
                    R"(Values (:ID, :L, :N, 123.45, 67.8))",
                    {{"ID", r}, {"L", (r - 1) / 100 + 1}, {"N", (r - 1) % 100 + 1}});
            }
            service->commit();
        }
        auto velta = openDatabase(folder, data::schema::estimatesFileName);
        int lnk = 0;
        for (int c = 1; c <= 10000; ++c) {
            velta->run(
                R"(Insert Into "Cost" ("ID_Cost", "Cost_Number", "Cust_Name", "Address", "Sum_Full", "Sum") )"
                R"(Values (:ID, :NUM, 'Замовник кошторису з довгою назвою', 'м. Київ, вул. Хрещатик, 1', )"
                R"(1200, 1200))",
                {{"ID", c}, {"NUM", QString::number(c)}});
            velta->run(R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", "Name") )"
                       R"(Values (:ID, :ID, 1, 1, 'Збірник'))",
                       {{"ID", c}});
            for (int s = 1; s <= 5; ++s) {
                velta->run(
                    R"(Insert Into "CostLnk" ("ID_CostLnk", "ID_Cost", "ID_Service", "Number", "Name", "Sum") )"
                    R"(Values (:ID, :C, 1, :N, 'Розділ кошторису', 240))",
                    {{"ID", ++lnk}, {"C", c}, {"N", s}});
            }
        }
        velta->run(R"(Set Generator "ID_GEN_COST" To 10000)", {});
        velta->run(R"(Set Generator "ID_GEN_COSTLNK" To 50000)", {});
        velta->commit();
        return folder;
    }();
    return path;
}

} // namespace velta::bench
