// Index statistics kept true: an office filled after the databases were made gets them at the next
// start without anyone asking, and the start-up check refreshes only when the data has outgrown
// what was computed.

#include "common/db_fixture.h"
#include "common/office_fill.h"
#include "data/database.h"
#include "data/schema/statistics.h"
#include "data/tdm4.h"

#include <gtest/gtest.h>

#include <memory>

using velta::data::Database;
using velta::data::TDM4;
namespace schema = velta::data::schema;

namespace {

class Statistics : public velta::test::DbFixture {
protected:
    std::unique_ptr<Database> open(const QString& path) {
        return std::make_unique<Database>(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    }
    // The data module's start, as the program makes it; the start-up log lines it wrote.
    QStringList start() {
        QStringList log;
        TDM4::Options o;
        o.workingFolder = folder().path();
        o.log = [&log](const QString& line) { log << line; };
        TDM4 dm(o);
        EXPECT_TRUE(dm.start()) << dm.connectionError().toStdString();
        if (dm.velta())
            m_plan = dm.velta()->plan(kSectionParameters);
        return log.filter(QStringLiteral("статистика индексов"));
    }
    static qint64 remembered(Database& db, const char* table) {
        db.clearStatements();
        const auto r =
            db.run(QStringLiteral(R"(SELECT "Row_Count" FROM "IndexStatistics" WHERE "Table_Name" = :T)"),
                   {{QStringLiteral("T"), QString::fromLatin1(table)}});
        return r.rows.empty() ? -1 : r.rows.front().front().toLongLong();
    }

    // The parameter values of an estimate's sections, read the way the calculation reads them.
    static inline const QString kSectionParameters = QStringLiteral(
        R"(SELECT p."ID_CostParam" FROM "CostParam" p JOIN "CostLnk" l ON l."ID_CostLnk" = p."ID_CostLnk"
           WHERE l."ID_Cost" = :ID_Cost)");
    QString m_plan;
};

} // namespace

TEST_F(Statistics, AnOfficeFilledAfterTheDatabasesWereMadeGetsThemAtTheNextStart) {
    QString before;
    {
        auto velta = open(folder().estimatesPath());
        velta::test::fillOffice(*velta, 5000, 1, {1, 2, 3, 4, 5});
        before = velta->plan(kSectionParameters);
    }
    // What the office had before: the statistics of empty tables send the read over every row.
    EXPECT_TRUE(before.contains(QStringLiteral("NATURAL"))) << before.toStdString();

    const QStringList first = start();
    ASSERT_EQ(first.size(), 1) << first.join(u'\n').toStdString();
    EXPECT_TRUE(first.front().contains(QStringLiteral("velta.fdb"))) << first.front().toStdString();
    EXPECT_FALSE(m_plan.contains(QStringLiteral("NATURAL"))) << m_plan.toStdString();
    EXPECT_TRUE(m_plan.contains(QStringLiteral("SE_CostParam"))) << m_plan.toStdString();
    {
        auto velta = open(folder().estimatesPath());
        EXPECT_EQ(remembered(*velta, "Cost"), 5000);
        EXPECT_EQ(remembered(*velta, "CostValue"), 75000);
    }

    // Nothing grew since: the next start only looks.
    EXPECT_TRUE(start().isEmpty());
}

TEST_F(Statistics, TheStartUpCheckRefreshesOnlyWhenTheDataOutgrewThem) {
    auto velta = open(folder().estimatesPath());
    velta::test::fillOffice(*velta, 400, 1, {1, 2, 3, 4, 5});
    ASSERT_TRUE(schema::refreshStatistics(*velta, schema::DatabaseKind::Estimates).refreshed);
    ASSERT_EQ(remembered(*velta, "Cost"), 400);

    const struct {
        const char* change;
        int estimates;   // added
        const char* sql; // run besides
        bool refreshed;
        const char* table;
    } steps[] = {
        {"nothing", 0, nullptr, false, ""},
        // 50 estimates are 250 sections and 750 lines, none of them a quarter of what there was.
        {"a few estimates", 50, nullptr, false, ""},
        {"a quarter more estimates than at the refresh", 60, nullptr, true, "Cost"},
        {"a generator set back, as after a restore", 0, R"(SET GENERATOR "ID_GEN_COSTVALUE" TO 10)", true,
         "CostValue"},
        {"the newest estimate deleted", 0,
         R"(DELETE FROM "Cost" WHERE "ID_Cost" = (SELECT MAX("ID_Cost") FROM "Cost"))", false, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        if (s.estimates)
            velta::test::fillOffice(*velta, s.estimates, 1, {1, 2, 3, 4, 5});
        if (s.sql) {
            velta->run(QString::fromLatin1(s.sql), {});
            velta->commit();
        }
        const schema::StatisticsRefresh r =
            schema::refreshStaleStatistics(*velta, schema::DatabaseKind::Estimates);
        EXPECT_EQ(r.refreshed, s.refreshed);
        EXPECT_EQ(r.grownTable, QString::fromLatin1(s.table));
    }
    EXPECT_EQ(remembered(*velta, "Cost"), 510);

    // The catalogue's tables are counted: a row added under a high key is one row.
    auto service = open(folder().cataloguePath());
    service->run(
        QStringLiteral(R"(INSERT INTO "TypeParameter" ("ID_TypeParameter", "Name") VALUES (1064, 'x'))"), {});
    service->commit();
    EXPECT_FALSE(schema::refreshStaleStatistics(*service, schema::DatabaseKind::Catalogue).refreshed);
}

class SeededStatistics : public Statistics {
protected:
    velta::test::Catalogue catalogue() const override { return velta::test::Catalogue::Shipped; }
};

// The seed fills the catalogue after its indexes were made on empty tables: the new databases
// carry statistics of what the seed put in.
TEST_F(SeededStatistics, NewDatabasesCarryTheStatisticsOfTheirSeed) {
    auto service = open(folder().cataloguePath());
    const qint64 rows = service->run(QStringLiteral(R"(SELECT COUNT(*) FROM "ServiceTbl")"), {})
                            .rows.front()
                            .front()
                            .toLongLong();
    if (rows == 0)
        GTEST_SKIP() << "no shipped catalogue";
    EXPECT_EQ(remembered(*service, "ServiceTbl"), rows);
    const double selectivity =
        service
            ->run(QStringLiteral(
                      "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'SE_ServiceTbl'"),
                  {})
            .rows.front()
            .front()
            .toDouble();
    EXPECT_GT(selectivity, 0);
    EXPECT_LT(selectivity, 1);
}
