#pragma once
// Index statistics kept true. The engine picks an index by its selectivity, which it computes only
// when asked: an index made on an empty table keeps "no rows" for ever, and the optimizer then
// scans whole tables of years of estimates for every one it loads. So the selectivity of every user
// index is recomputed when the databases are made, after a bulk change, and at start-up whenever
// the data has outgrown the last computation.
//
// What the last computation saw is remembered in the database itself (table "IndexStatistics":
// per table its rows then, from the primary key's own selectivity, and a size mark). The mark of an
// estimates table is its highest key (a descending index gives it at once) or its generator, so the
// start-up check is a handful of single-row reads however many years of estimates there are; the
// catalogue's tables, which do not grow with the years, are counted. Deleted estimates are not
// seen: fewer rows than the statistics say never turns a good plan into a table scan.

#include <QString>

#include <vector>

namespace velta::data {
class Database;
}

namespace velta::data::schema {

enum class DatabaseKind { Catalogue, Estimates };

inline constexpr auto statisticsTableName = "IndexStatistics";

// The table of the last computation, and the descending key indexes that let the highest key (and
// so a new key or a new estimate's number) be read without a scan.
QString statisticsTableStatement();
std::vector<QString> keyIndexStatements(DatabaseKind kind);

struct StatisticsRefresh {
    bool refreshed = false;
    int indexes = 0;    // indexes recomputed
    qint64 elapsed = 0; // milliseconds
    QString grownTable; // the table whose growth asked for it (empty when asked for)
};

// Recomputes the selectivity of every user index and remembers the table sizes; commits.
StatisticsRefresh refreshStatistics(Database& db, DatabaseKind kind);

// The same, only when some table grew by more than a quarter of the rows it had at the last
// computation (and by more than a hundred rows), or none is remembered. Otherwise reads a few rows and
// changes nothing.
StatisticsRefresh refreshStaleStatistics(Database& db, DatabaseKind kind);

// The line the start-up log gets for a refresh, naming the file.
QString statisticsLogLine(const QString& fileName, const StatisticsRefresh& refresh);

} // namespace velta::data::schema
