#pragma once
// The start-up upgrades of databases made by older versions. Each step brings one thing up to
// date and leaves a database that has it already as it is, so every start runs them all. They
// run before any dataset prepares its statements (a statement prepared before an ALTER keeps the
// old column size). The first step that fails ends them without a word: a database the program
// can still open and work with is better than a start refused over a late correction.

#include <QString>

namespace velta::core {
class Registry;
}

namespace velta::data {
class Database;
}

namespace velta::data::schema {

enum class DatabaseKind;

// Template names ("ListService"."Name") are widened to 250 characters; committed at once, so that
// the datasets prepared next read names longer than the old size.
void widenTemplateNames(Database& estimates);
// The parameter kind 1064, added to the catalogue later, and the note that names it.
void addLaterParameterKind(Database& catalogue);
// The text-field table "Export" with its index; committed at once.
void addExportTable(Database& catalogue);
// The payment columns of an estimate ("Payment_Sum", "Payment_Date"); committed at once.
void addPaymentColumns(Database& estimates);
// Corrections of a few catalogue rows (section kinds and price units).
void correctCatalogueRows(Database& catalogue);

// The table that remembers the last computation of the index statistics, and the descending key
// indexes that answer the highest key (new keys, a new estimate's number) without a scan; committed
// at once. The statistics themselves are computed right after the upgrade, since nothing is
// remembered yet (statistics.h).
void addIndexStatistics(Database& db, DatabaseKind kind);

// Every step in order, the index coefficient's restore last (see index_coefficient.h); registry
// nullptr skips the restore.
void upgradeDatabases(Database& catalogue, Database& estimates, const core::Registry* registry,
                      const QString& programVersion);

} // namespace velta::data::schema
