/*
 * Brings a catalogue and an estimates database made by older versions up to date, one change per
 * step. Each step first asks the system tables or a marker row whether its change is already there
 * and returns if so; only then does it run its DDL or row updates. Some steps commit at once, and
 * the two that don't leave their changes in the open catalogue transaction for the next commit.
 * upgradeDatabases runs the steps in a fixed order inside one try block, then always drops the
 * prepared statements of both databases.
 */
#include "data/schema/upgrades.h"

#include "data/database.h"
#include "data/index_coefficient.h"
#include "data/schema/schema.h"
#include "data/schema/statistics.h"

#include <QRegularExpression>

#include <exception>

namespace velta::data::schema {

namespace {

// True when the statement returns no rows; it is run without parameters.
bool noRows(Database& db, const QString& sql) {
    return db.run(sql, {}).rows.empty();
}

} // namespace

void widenTemplateNames(Database& estimates) {
    const QueryResult r =
        estimates.run(QStringLiteral(R"(Select "Name" From "ListService" Where "ID_ListService" = 0)"), {});
    // The row with ID 0 need not exist: only the result's column metadata is read. A reported size
    // of 250 means the column is already widened, and a result without columns changes nothing.
    if (r.columns.empty() || r.columns.front().size == 250)
        return;
    estimates.run(QStringLiteral(R"(ALTER TABLE "ListService" ALTER COLUMN "Name" type Varchar(250))"), {});
    estimates.commit();
}

void addLaterParameterKind(Database& catalogue) {
    // Row 1064 is the marker for the whole step. The two note updates run only together with the
    // insert, so a later start never repeats them. Nothing is committed here, so the changes wait
    // for the next commit of the catalogue.
    if (!noRows(catalogue, QStringLiteral(R"(Select "ID_TypeParameter" From "TypeParameter" Where )"
                                          R"("ID_TypeParameter" = 1064)")))
        return;
    const QString name = QStringLiteral(
        "виконання робіт для новостворених господарств, що мають правовстановлювальні документи на землю");
    // Positional VALUES: the four values must match the column order of "TypeParameter".
    catalogue.run(QStringLiteral(R"(INSERT INTO "TypeParameter" VALUES ( 1064, :Name, 2, Null))"),
                  {{"Name", name}});
    catalogue.run(
        QStringLiteral(R"(Update "ServiceNote" Set "ID_TypeParameter" = 1064 Where "ID_ServiceNote" = 317)"),
        {});
    catalogue.run(
        QStringLiteral(R"(Update "ServiceNote" Set "NameParameter" = :Name Where "ID_ServiceNote" = 317)"),
        {{"Name", name}});
}

void addExportTable(Database& catalogue) {
    // The relation name in any of the spellings an older version may have used.
    if (!noRows(
            catalogue,
            QStringLiteral("Select RDB$RELATION_NAME From RDB$RELATIONS Where (RDB$RELATION_NAME = 'Export') "
                           "Or (RDB$RELATION_NAME = 'export') Or (RDB$RELATION_NAME = 'EXPORT')")))
        return;
    catalogue.run(exportTableStatement(), {});
    catalogue.run(exportIndexStatement(), {});
    catalogue.commit();
}

void addPaymentColumns(Database& estimates) {
    // The field name is looked for in every user relation, not only "Cost". A "Payment_Sum"
    // anywhere counts as done, and "Payment_Date" is assumed to have come with it.
    if (!noRows(estimates,
                QStringLiteral(R"(Select R.RDB$FIELD_NAME From RDB$FIELDS F, RDB$RELATION_FIELDS R Where )"
                               R"((F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE) And (R.RDB$SYSTEM_FLAG = 0) And )"
                               R"((R.RDB$FIELD_NAME = 'Payment_Sum'))")))
        return;
    estimates.run(QStringLiteral(R"(ALTER TABLE "Cost" ADD "Payment_Sum" NUMERIC(16,6))"), {});
    estimates.run(QStringLiteral(R"(ALTER TABLE "Cost" ADD "Payment_Date" DATE)"), {});
    estimates.commit();
}

void correctCatalogueRows(Database& catalogue) {
    // Section 983 of kind 0 tells that the corrections are in.
    if (!noRows(catalogue, QStringLiteral(R"(Select "ID_ServiceType" From "ServiceList" Where )"
                                          R"("ID_ServiceList" = 983 And "ID_ServiceType" = 0)")))
        return;
    // Not committed here; with the change from addLaterParameterKind it reaches disk at the next
    // catalogue commit, possibly the one in addIndexStatistics.
    for (
        const char* sql : {
            R"(Update "ServiceList" Set "ID_ServiceType" = 0 Where "ID_ServiceList" in (983, 984, 985, 986))",
            R"(Update "ServiceTbl"  Set "ID_Unit" = 1 Where "ID_ServiceTbl" in (27174, 27181))",
            R"(Update "ServiceTbl"  Set "ID_Unit" = 5 Where "ID_ServiceTbl" in (27176, 27182))",
            R"(Update "ServiceTbl"  Set "ID_Unit" = 2 Where "ID_ServiceTbl" = 27184)",
        })
        catalogue.run(QString::fromUtf8(sql), {});
}

// One commit covers everything this step created; a database that already has the table and every
// index sees only lookups.
void addIndexStatistics(Database& db, DatabaseKind kind) {
    bool changed = false;
    if (noRows(db, QStringLiteral("Select RDB$RELATION_NAME From RDB$RELATIONS Where RDB$RELATION_NAME = "
                                  "'IndexStatistics'"))) {
        db.run(statisticsTableStatement(), {});
        changed = true;
    }
    // Compiled once. When a statement has no Index "..." part, captured(1) is empty and the lookup
    // searches for an empty index name.
    static const QRegularExpression named(QStringLiteral(R"re(Index "([^"]+)")re"));
    for (const QString& sql : keyIndexStatements(kind)) {
        const QString name = named.match(sql).captured(1);
        if (noRows(db, QStringLiteral("Select RDB$INDEX_NAME From RDB$INDICES Where RDB$INDEX_NAME = '%1'")
                           .arg(name))) {
            db.run(sql, {});
            changed = true;
        }
    }
    if (changed)
        db.commit();
}

// The order matters: the catalogue steps without a commit of their own come before
// addIndexStatistics(catalogue), which may commit them. A std::exception from any step skips all
// later steps, the coefficient restore included. Other exception types are not caught here.
void upgradeDatabases(Database& catalogue, Database& estimates, const core::Registry* registry,
                      const QString& programVersion) {
    try {
        widenTemplateNames(estimates);
        addLaterParameterKind(catalogue);
        addExportTable(catalogue);
        addPaymentColumns(estimates);
        correctCatalogueRows(catalogue);
        addIndexStatistics(catalogue, DatabaseKind::Catalogue);
        addIndexStatistics(estimates, DatabaseKind::Estimates);
        if (registry)
            restoreIndexCoefficient(catalogue, *registry, programVersion);
    } catch (const std::exception&) {
    }
    // Statements prepared before the DDL keep the old formats.
    catalogue.clearStatements();
    estimates.clearStatements();
}

} // namespace velta::data::schema
