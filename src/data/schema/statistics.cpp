#include "data/schema/statistics.h"

#include "data/database.h"

#include <QElapsedTimer>
#include <QHash>

#include <cmath>
#include <cstdlib>

namespace velta::data::schema {

namespace {

// How a table's growth is read at start-up. The catalogue's tables are counted: they hold what
// the catalogue holds, not years of work, and their keys are set by hand at times (a kind added
// under a fixed number would look like a thousand new rows). An estimate is found by its highest
// key, the rows of estimates by their generators: reads of one row however large the office.
enum class Probe { Count, HighestKey, Generator };

struct Tracked {
    const char* table;
    const char* key;
    Probe probe;
    const char* generator = nullptr;
};

const std::vector<Tracked>& tracked(DatabaseKind kind) {
    static const std::vector<Tracked> catalogue{
        {"Service", "ID_Service", Probe::Count},
        {"ServiceKof", "ID_ServiceKof", Probe::Count},
        {"TypeParameter", "ID_TypeParameter", Probe::Count},
        {"TypeUnit", "ID_TypeUnit", Probe::Count},
        {"ServiceList", "ID_ServiceList", Probe::Count},
        {"ServiceCat", "ID_ServiceCat", Probe::Count},
        {"ServiceParam", "ID_ServiceParam", Probe::Count},
        {"ServiceTbl", "ID_ServiceTbl", Probe::Count},
        {"ServiceNote", "ID_ServiceNote", Probe::Count},
    };
    static const std::vector<Tracked> estimates{
        {"Cost", "ID_Cost", Probe::HighestKey},
        {"CostSrv", "ID_CostSrv", Probe::Generator, "ID_GEN_COSTSRV"},
        {"CostLnk", "ID_CostLnk", Probe::Generator, "ID_GEN_COSTLNK"},
        {"CostParam", "ID_CostParam", Probe::Generator, "ID_GEN_COSTPARAM"},
        {"CostValue", "ID_CostValue", Probe::Generator, "ID_GEN_COSTVALUE"},
        {"ListService", "ID_ListService", Probe::Generator, "ID_GEN_LISTSERVICE"},
        {"ListServiceLnk", "ID_ListServiceLnk", Probe::Generator, "ID_GEN_LISTSERVICELNK"},
    };
    return kind == DatabaseKind::Catalogue ? catalogue : estimates;
}

// Keys read as the highest one plus one: the new keys of the catalogue's tables (the data
// module's rule) and a new estimate's number, which follows the estimate with the highest key.
const std::vector<std::pair<const char*, const char*>>& highestKeyReads(DatabaseKind kind) {
    static const std::vector<std::pair<const char*, const char*>> catalogue{
        {"Service", "ID_Service"},
        {"ServiceKof", "ID_ServiceKof"},
        {"TypeParameter", "ID_TypeParameter"},
        {"TypeUnit", "ID_TypeUnit"},
        {"ServiceList", "ID_ServiceList"},
        {"ServiceCat", "ID_ServiceCat"},
        {"ServiceParam", "ID_ServiceParam"},
        {"ServiceTbl", "ID_ServiceTbl"},
        {"ServiceNote", "ID_ServiceNote"},
    };
    static const std::vector<std::pair<const char*, const char*>> estimates{{"Cost", "ID_Cost"}};
    return kind == DatabaseKind::Catalogue ? catalogue : estimates;
}

// Below this many new rows no plan changes for them; a new database is not refreshed at every
// start while its first estimates come in.
constexpr qint64 kNoticeableGrowth = 100;

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// What the table's growth is measured against: its rows, its highest key or its generator.
qint64 probe(Database& db, const Tracked& t) {
    const QString table = quoted(QLatin1String(t.table));
    QString sql;
    switch (t.probe) {
    case Probe::Count:
        sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
        break;
    case Probe::HighestKey:
        sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoted(QLatin1String(t.key)), table);
        break;
    case Probe::Generator:
        sql =
            QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(quoted(QLatin1String(t.generator)));
        break;
    }
    const QueryResult r = db.run(sql, {});
    return r.rows.empty() ? 0 : r.rows.front().front().toLongLong(); // NULL: an empty table
}

// The rows of a table as its primary key's statistics, just computed, count them: a unique key
// has as many distinct values as rows.
qint64 rowsByKeyStatistics(Database& db, const Tracked& t) {
    const QueryResult r =
        db.run(QStringLiteral("SELECT I.RDB$STATISTICS FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDICES I "
                              "ON I.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = :T AND "
                              "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
               {{QStringLiteral("T"), QString::fromLatin1(t.table)}});
    const double selectivity = r.rows.empty() ? 0 : r.rows.front().front().toDouble();
    return selectivity > 0 ? std::llround(1.0 / selectivity) : 0;
}

struct Remembered {
    qint64 rows = 0;
    qint64 probe = 0; // the table's figure of Probe
};

QHash<QString, Remembered> remembered(Database& db) {
    QHash<QString, Remembered> out;
    for (const auto& r :
         db.run(QStringLiteral(R"(SELECT "Table_Name", "Row_Count", "Size_Mark" FROM "IndexStatistics")"), {})
             .rows)
        out.insert(r[0].toString(), {r[1].toLongLong(), r[2].toLongLong()});
    return out;
}

} // namespace

QString statisticsTableStatement() {
    return QStringLiteral(R"(Create Table "IndexStatistics" ("Table_Name" Varchar(31) Not Null, )"
                          R"("Row_Count" BigInt, "Size_Mark" BigInt, "Refreshed" Timestamp, )"
                          R"(Constraint "PR_IndexStatistics" Primary Key ("Table_Name")))");
}

std::vector<QString> keyIndexStatements(DatabaseKind kind) {
    std::vector<QString> out;
    for (const auto& [table, key] : highestKeyReads(kind))
        out.push_back(QStringLiteral("Create Descending Index \"SD_%1\" On \"%1\" (\"%2\")")
                          .arg(QLatin1String(table), QLatin1String(key)));
    return out;
}

StatisticsRefresh refreshStatistics(Database& db, DatabaseKind kind) {
    QElapsedTimer timer;
    timer.start();
    StatisticsRefresh result;
    QStringList names;
    for (const auto& r : db.run(QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE "
                                               "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                                               "COALESCE(RDB$INDEX_INACTIVE, 0) = 0"),
                                {})
                             .rows)
        names << r[0].toString().trimmed();
    for (const QString& name : names)
        db.connection().execute(db.transaction(), QStringLiteral("SET STATISTICS INDEX ") + quoted(name));
    // The engine computes the new selectivities when the statements commit.
    db.commit();

    db.run(QStringLiteral(R"(DELETE FROM "IndexStatistics")"), {});
    for (const Tracked& t : tracked(kind))
        db.run(QStringLiteral(R"(INSERT INTO "IndexStatistics" ("Table_Name", "Row_Count", "Size_Mark", )"
                              R"("Refreshed") VALUES (:T, :R, :K, CURRENT_TIMESTAMP))"),
               {{QStringLiteral("T"), QString::fromLatin1(t.table)},
                {QStringLiteral("R"), rowsByKeyStatistics(db, t)},
                {QStringLiteral("K"), probe(db, t)}});
    db.commit();
    // Statements prepared before keep the plans made with the old figures.
    db.clearStatements();
    result.refreshed = true;
    result.indexes = int(names.size());
    result.elapsed = timer.elapsed();
    return result;
}

StatisticsRefresh refreshStaleStatistics(Database& db, DatabaseKind kind) {
    const QHash<QString, Remembered> last = remembered(db);
    for (const Tracked& t : tracked(kind)) {
        const QString table = QString::fromLatin1(t.table);
        const auto it = last.find(table);
        bool stale = it == last.end();
        if (!stale) {
            // The figure read now against the same figure then. A count that fell by a quarter
            // tells as much as one that grew; a generator going back means a restored or replaced
            // file. (A highest key goes back when the newest rows are deleted: no reason.)
            const qint64 change = probe(db, t) - it->probe;
            const qint64 grown = t.probe == Probe::Count ? std::abs(change) : change;
            stale = (t.probe == Probe::Generator && change < 0) ||
                    (grown > kNoticeableGrowth && grown * 4 > it->rows);
        }
        if (stale) {
            StatisticsRefresh result = refreshStatistics(db, kind);
            result.grownTable = table;
            return result;
        }
    }
    return {};
}

QString statisticsLogLine(const QString& fileName, const StatisticsRefresh& refresh) {
    return QStringLiteral("Обновлена статистика индексов %1: %2 индексов, %3 мс")
        .arg(fileName)
        .arg(refresh.indexes)
        .arg(refresh.elapsed);
}

} // namespace velta::data::schema
