// The start-up upgrade steps one by one on databases made to look old, and the index
// coefficient's way through the registry.

#include "common/db_fixture.h"
#include "core/registry.h"
#include "data/database.h"
#include "data/index_coefficient.h"
#include "data/schema/statistics.h"
#include "data/schema/upgrades.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using velta::data::Database;
namespace schema = velta::data::schema;
namespace rk = velta::core::registry_keys;

namespace {

// Opens each database through Database only on first use, so a test attaches only to the files it
// touches and keeps each connection for the whole test.
class SchemaUpgrades : public velta::test::DbFixture {
protected:
    Database& catalogue() {
        if (!m_catalogue)
            m_catalogue = std::make_unique<Database>(folder().cataloguePath(), QStringLiteral("SYSDBA"),
                                                     QStringLiteral("masterkey"));
        return *m_catalogue;
    }
    Database& estimates() {
        if (!m_estimates)
            m_estimates = std::make_unique<Database>(folder().estimatesPath(), QStringLiteral("SYSDBA"),
                                                     QStringLiteral("masterkey"));
        return *m_estimates;
    }
    // Returns the first cell of the first row, or an invalid QVariant when no row comes back,
    // which toInt() reads as 0.
    static QVariant scalar(Database& db, const QString& sql) {
        db.clearStatements(); // a statement prepared before DDL keeps the old shape
        const auto r = db.run(sql, {});
        return r.rows.empty() ? QVariant() : r.rows.front().front();
    }

    // A database made to look old, the step run on it, and run again at the next start.
    static void runCase(Database& db, const QStringList& old, const std::function<void(Database&)>& step,
                        const QString& check, int before, int after) {
        // The statements that make the database look old are committed before the check, so the
        // step meets them as existing state; then the check must go from before to after, and a
        // second run must neither throw nor change it.
        for (const QString& statement : old)
            db.run(statement, {});
        db.commit();
        EXPECT_EQ(scalar(db, check).toInt(), before);
        ASSERT_NO_THROW(step(db));
        EXPECT_EQ(scalar(db, check).toInt(), after);
        ASSERT_NO_THROW(step(db)) << "the second start tried again";
        EXPECT_EQ(scalar(db, check).toInt(), after);
    }

    // Made by catalogue() and estimates() on first use and destroyed with the fixture.
    std::unique_ptr<Database> m_catalogue, m_estimates;
};

} // namespace

TEST_F(SchemaUpgrades, EachStepBringsItsPartUpToDateAndThenFindsNothingToDo) {
    // Reads the declared character length of ListService.Name through the domain in RDB$FIELDS
    // that the column refers to: 100 in the old table, 250 after widenTemplateNames.
    const QString nameLength =
        R"(Select F.RDB$CHARACTER_LENGTH From RDB$RELATION_FIELDS R Join RDB$FIELDS F On )"
        R"(F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE Where R.RDB$RELATION_NAME = 'ListService' And )"
        R"(R.RDB$FIELD_NAME = 'Name')";
    // Each case gives the step's label, which database it runs on, the statements that undo the
    // step, the step itself, and the check's values before and after, held as QVariant and read
    // with toInt().
    const struct {
        const char* step;
        bool onEstimates;
        QStringList old;
        std::function<void(Database&)> run;
        QString check;
        QVariant before, after;
    } cases[] = {
        {"template names",
         true,
         {R"(DROP TABLE "ListService")",
          R"(CREATE TABLE "ListService" ("ID_ListService" Integer Not Null, "Name" Varchar(100)))"},
         schema::widenTemplateNames,
         nameLength,
         100,
         250},
        {"later parameter kind",
         false,
         {R"(INSERT INTO "ServiceNote" ("ID_ServiceNote", "ID_TypeParameter") VALUES (317, 5))"},
         schema::addLaterParameterKind,
         R"(Select Count(*) From "TypeParameter" T Join "ServiceNote" N On N."ID_TypeParameter" = )"
         R"(T."ID_TypeParameter" And N."NameParameter" = T."Name" Where T."ID_TypeParameter" = 1064)",
         0,
         1},
        {"text-field table",
         false,
         {R"(DROP TABLE "Export")"},
         schema::addExportTable,
         R"(Select Count(*) From RDB$INDICES Where RDB$RELATION_NAME = 'Export' And RDB$INDEX_NAME = 'SE_Export')",
         0,
         1},
        {"payment columns",
         true,
         {R"(ALTER TABLE "Cost" DROP "Payment_Sum", DROP "Payment_Date")"},
         schema::addPaymentColumns,
         R"(Select Count(*) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = 'Cost' And )"
         R"(RDB$FIELD_NAME In ('Payment_Sum', 'Payment_Date'))",
         0,
         2},
        {"catalogue rows",
         false,
         {R"(INSERT INTO "ServiceList" ("ID_ServiceList", "ID_ServiceType") VALUES (983, 1))",
          R"(INSERT INTO "ServiceList" ("ID_ServiceList", "ID_ServiceType") VALUES (986, 2))",
          R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_Unit") VALUES (27174, 9))",
          R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_Unit") VALUES (27182, 9))",
          R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_Unit") VALUES (27184, 9))"},
         schema::correctCatalogueRows,
         R"(Select (Select Count(*) From "ServiceList" Where "ID_ServiceType" = 0) + (Select Count(*) From )"
         R"("ServiceTbl" Where ("ID_ServiceTbl" = 27174 And "ID_Unit" = 1) Or ("ID_ServiceTbl" = 27182 And )"
         R"("ID_Unit" = 5) Or ("ID_ServiceTbl" = 27184 And "ID_Unit" = 2)) From RDB$DATABASE)",
         0,
         5},
    };
    // Cases run in order on the same two connections; for example the catalogue-rows check reaches
    // 5 when both ServiceList rows 983 and 986 have kind 0 and the price rows 27174, 27182 and
    // 27184 have units 1, 5 and 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        runCase(c.onEstimates ? estimates() : catalogue(), c.old, c.run, c.check, c.before.toInt(),
                c.after.toInt());
    }
    // Binds a fixed database kind to addIndexStatistics, so the step fits runCase's one-argument
    // form.
    const auto statistics = [](schema::DatabaseKind kind) {
        return [kind](Database& db) { schema::addIndexStatistics(db, kind); };
    };
    // The statistics table and the descending key indexes (nine of the catalogue, one of the estimates).
    const QString statisticsCheck = QStringLiteral(
        R"(Select (Select Count(*) From RDB$RELATIONS Where RDB$RELATION_NAME = 'IndexStatistics') + )"
        R"((Select Count(*) From RDB$INDICES Where RDB$INDEX_NAME Starting With 'SD_') From RDB$DATABASE)");
    // Drops the statistics table and all nine catalogue SD_ indexes, so the check reads 0 before
    // and 1 + 9 = 10 after.
    QStringList oldCatalogue{QStringLiteral(R"(DROP TABLE "IndexStatistics")")};
    for (const char* t : {"Service", "ServiceKof", "TypeParameter", "TypeUnit", "ServiceList", "ServiceCat",
                          "ServiceParam", "ServiceTbl", "ServiceNote"})
        oldCatalogue << QStringLiteral(R"(DROP INDEX "SD_%1")").arg(QLatin1String(t));
    {
        SCOPED_TRACE("index statistics, catalogue");
        runCase(catalogue(), oldCatalogue, statistics(schema::DatabaseKind::Catalogue), statisticsCheck, 0,
                10);
    }
    {
        SCOPED_TRACE("index statistics, estimates");
        // In the estimates only SD_Cost is dropped along with the table, giving 0 before and 1 + 1
        // = 2 after.
        runCase(estimates(), {R"(DROP TABLE "IndexStatistics")", R"(DROP INDEX "SD_Cost")"},
                statistics(schema::DatabaseKind::Estimates), statisticsCheck, 0, 2);
    }

    // Once section 983 is of kind 0 the corrections are in: a later change of a price row stays.
    catalogue().run(QStringLiteral(R"(Update "ServiceTbl" Set "ID_Unit" = 7 Where "ID_ServiceTbl" = 27184)"),
                    {});
    // A third run after a change made by hand: the expected 7 shows that the price row is not set
    // back to unit 2.
    schema::correctCatalogueRows(catalogue());
    EXPECT_EQ(
        scalar(catalogue(), R"(Select "ID_Unit" From "ServiceTbl" Where "ID_ServiceTbl" = 27184)").toInt(),
        7);
}

TEST_F(SchemaUpgrades, AFailingStepEndsTheUpgradeQuietly) {
    // The payment columns cannot be added to a "Cost" table that is not there; the steps before
    // it have run, the correction after it has not.
    estimates().run(QStringLiteral(R"(DROP TABLE "Cost")"), {});
    estimates().commit();
    // Row 983 with kind 1 and the dropped Export table give the steps before and after the failing
    // one something to do.
    catalogue().run(
        QStringLiteral(R"(INSERT INTO "ServiceList" ("ID_ServiceList", "ID_ServiceType") VALUES (983, 1))"),
        {});
    catalogue().run(QStringLiteral(R"(DROP TABLE "Export")"), {});
    catalogue().commit();
    ASSERT_NO_THROW(schema::upgradeDatabases(catalogue(), estimates(), nullptr, QStringLiteral("2.0")));
    // Export exists again, because its step comes before the payment step, while row 983 keeps
    // kind 1, because the correction after the failure never ran.
    EXPECT_EQ(scalar(catalogue(), R"(Select Count(*) From RDB$RELATIONS Where RDB$RELATION_NAME = 'Export')")
                  .toInt(),
              1);
    EXPECT_EQ(
        scalar(catalogue(), R"(Select "ID_ServiceType" From "ServiceList" Where "ID_ServiceList" = 983)")
            .toInt(),
        1);
}

// The fPassive flag of ServiceKof row 10 is stored in the registry by remember and may be written
// back by restore, depending on the stored version compared with the running "2.0".
TEST_F(SchemaUpgrades, TheIndexCoefficientGoesToTheRegistryAndBackAfterAVersionChange) {
    QTemporaryDir registryFolder;
    velta::core::ProfileRegistry registry(registryFolder.path());
    Database& db = catalogue();
    // Writes row 10's flag directly; a null QVariant stores a null flag.
    auto setFlag = [&](const QVariant& flag) {
        db.run(QStringLiteral(R"(Update "ServiceKof" Set "fPassive" = :F Where "ID_ServiceKof" = 10)"),
               {{"F", flag}});
    };

    // No row 10: nothing to read, remember or restore.
    EXPECT_FALSE(velta::data::indexCoefficientFlag(db));
    // With no row 10 there is nothing to remember, so the registry key stays unwritten and the
    // default "unset" comes back.
    velta::data::rememberIndexCoefficient(db, registry);
    EXPECT_EQ(registry.readString(rk::kVelta2, rk::kPasIdx2001, QStringLiteral("unset")),
              QStringLiteral("unset"));
    // Version "1.0" differs from the running "2.0", so restore has work to do, and it must still
    // not throw when the row is absent.
    registry.writeString(rk::kVelta2, rk::kVersion, QStringLiteral("1.0"));
    EXPECT_NO_THROW(velta::data::restoreIndexCoefficient(db, registry, QStringLiteral("2.0")));

    // Once the row exists with F, remember stores that F under kPasIdx2001.
    db.run(QStringLiteral(R"(INSERT INTO "ServiceKof" ("ID_ServiceKof", "fPassive") VALUES (10, 'F'))"), {});
    velta::data::rememberIndexCoefficient(db, registry);
    EXPECT_EQ(registry.readString(rk::kVelta2, rk::kPasIdx2001), QStringLiteral("F"));

    // Outcomes: the same version or no version keeps the catalogue's flag; an older version takes
    // the stored flag, or T when none is stored; a null catalogue flag takes the stored one.
    const struct {
        const char* registryVersion;
        const char* registryFlag; // nullptr: none stored
        QVariant catalogueFlag;
        const char* expected;
    } cases[] = {
        {"2.0", "T", QStringLiteral("F"), "F"}, // the same version: the catalogue is the user's own
        {"", "T", QStringLiteral("F"), "F"},    // no version: a first installation
        {"1.0", "T", QStringLiteral("F"), "T"}, // a new version over a replaced catalogue
        {"1.0", nullptr, QStringLiteral("F"), "T"},
        {"1.0", "F", QVariant(), "F"}, // an empty flag takes the saved one
        {"1.0", "F", QStringLiteral("F"), "F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.registryVersion) + " / " + (c.registryFlag ? c.registryFlag : "none"));
        QTemporaryDir folder;
        velta::core::ProfileRegistry r(folder.path());
        // An empty version means the key is not written at all, which is the first-installation
        // case.
        if (*c.registryVersion)
            r.writeString(rk::kVelta2, rk::kVersion, QString::fromLatin1(c.registryVersion));
        if (c.registryFlag)
            r.writeString(rk::kVelta2, rk::kPasIdx2001, QString::fromLatin1(c.registryFlag));
        setFlag(c.catalogueFlag);
        velta::data::restoreIndexCoefficient(db, r, QStringLiteral("2.0"));
        // value_or turns a missing row into a text that no expected flag matches.
        EXPECT_EQ(velta::data::indexCoefficientFlag(db).value_or(QStringLiteral("no row")),
                  QString::fromLatin1(c.expected));
    }
}
