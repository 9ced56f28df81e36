// Every query the calculation, the estimate list, its search by date and the new-number and
// new-key rules run is read through its index in an office of thousands of estimates: the plan
// the engine chose at the prepare is read back from each statement the program prepared, so a
// query that turns into a scan of every row fails here, not at a customer with years of estimates.

#include "calc/calculate_command.h"
#include "calc/cost_search.h"
#include "common/db_fixture.h"
#include "common/office_fill.h"
#include "data/database.h"
#include "data/tdm4.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

using namespace velta::calc;
using velta::data::Database;
using velta::data::TDM4;

namespace {

class Plans : public velta::test::DbFixture {
protected:
    velta::test::Catalogue catalogue() const override { return velta::test::Catalogue::Shipped; }
};

struct Expected {
    const char* query; // a piece of the statement's text
    QStringList indexes;
};

// Each statement of the database named by a piece of its text reads through the indexes given;
// every statement with a condition reads through some index. Whole lists (no condition) are read
// whole by design.
void expectPlans(Database& db, const std::vector<Expected>& expected) {
    const QStringList prepared = db.preparedSql();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.query);
        const auto it = std::find_if(prepared.begin(), prepared.end(), [&](const QString& sql) {
            return sql.simplified().contains(QString::fromUtf8(e.query));
        });
        ASSERT_NE(it, prepared.end()) << "the program no longer runs it";
        const QString plan = db.plan(*it);
        for (const QString& index : e.indexes)
            EXPECT_TRUE(plan.contains(index)) << plan.toStdString();
    }
    for (const QString& sql : prepared) {
        const QString text = sql.simplified();
        if (!text.startsWith(QStringLiteral("select"), Qt::CaseInsensitive) ||
            !text.contains(QStringLiteral(" where "), Qt::CaseInsensitive) ||
            text.contains(QStringLiteral("RDB$")))
            continue;
        const QString plan = db.plan(sql);
        EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << text.toStdString() << "\n"
                                                               << plan.toStdString();
    }
}

} // namespace

TEST_F(Plans, TheCalculationTheEstimateListAndTheNewKeysReadThroughTheirIndexes) {
    {
        // Five priced sections of one shipped collection in each of 3,000 estimates.
        Database service(folder().cataloguePath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        const auto priced =
            service.run(QStringLiteral(R"(SELECT l."ID_Service", l."ID_ServiceList" FROM "ServiceList" l
                WHERE COALESCE(l."ID_ServiceType", 0) = 0 AND EXISTS (SELECT 1 FROM "ServiceTbl" t
                WHERE t."ID_ServiceList" = l."ID_ServiceList") ORDER BY l."ID_Service", l."Number")"),
                        {});
        ASSERT_GE(priced.rows.size(), 5u) << "the shipped catalogue is missing";
        const int idService = priced.rows.front().at(0).toInt();
        std::vector<int> sections;
        for (const auto& r : priced.rows)
            if (r.at(0).toInt() == idService && sections.size() < 5)
                sections.push_back(r.at(1).toInt());
        ASSERT_EQ(sections.size(), 5u);
        Database velta(folder().estimatesPath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        velta::test::fillOffice(velta, 3000, idService, sections);
        // The estimate calculated below starts from its sections alone, as a new one does.
        velta.run(QStringLiteral(R"(DELETE FROM "CostParam" WHERE "ID_CostLnk" IN (SELECT "ID_CostLnk" FROM
                                  "CostLnk" WHERE "ID_Cost" = 1))"),
                  {});
        velta.run(QStringLiteral(R"(DELETE FROM "CostValue" WHERE "ID_CostLnk" IN (SELECT "ID_CostLnk" FROM
                                  "CostLnk" WHERE "ID_Cost" = 1))"),
                  {});
        velta.commit();
    }

    TDM4::Options o;
    o.workingFolder = folder().path();
    TDM4 dm(o);
    ASSERT_TRUE(dm.start()) << dm.connectionError().toStdString();
    ASSERT_TRUE(dm.TbCost().locate(QStringLiteral("ID_Cost"), 1));
    ASSERT_TRUE(CalculateCurrentEstimate(dm, test::kSettings()));
    // A new estimate's number, a new section's number and a new catalogue key are read, then the
    // new rows given up.
    dm.TbCost().append();
    dm.TbCost().cancel();
    ASSERT_TRUE(dm.TbCost().locate(QStringLiteral("ID_Cost"), 1));
    dm.TbCostLnk().append();
    dm.TbCostLnk().cancel();
    dm.TbService().append();
    dm.TbService().cancel();
    // The search by the estimate's date; its text criteria find a text anywhere inside a column,
    // which no index can answer, so they read every estimate by design and are not run here.
    auto found = MakeCostSearchDataset(*dm.velta(), nullptr);
    CostSearchCriteria criteria;
    criteria.texts[search_row::Date] = QStringLiteral("01.01.2024-31.12.2024");
    SearchCosts(*found, criteria);

    expectPlans(*dm.velta(), {{R"(FROM "Cost" WHERE "ID_Cost" = :ID_Cost)", {"PR_Cost"}},
                              {R"(FROM "CostSrv" WHERE "ID_Cost" = :ID_Cost)", {"SE_CostSrv"}},
                              {R"(FROM "CostLnk" WHERE "ID_Cost" = :ID_Cost)", {"SE_CostLnk"}},
                              {R"(FROM "CostParam" p JOIN "CostLnk" l)", {"SE_CostLnk", "SE_CostParam"}},
                              {R"(FROM "CostValue" v JOIN "CostLnk" l)", {"SE_CostLnk", "SE_CostValue"}},
                              {R"(Select Max( "ID_Cost") ID From "Cost")", {"SD_Cost", "PR_Cost"}},
                              {R"(Select Max( "Number") ID From "CostLnk")", {"SE_CostLnk"}},
                              {R"(And ("Cost_Date" >= :Cost_Date_From))", {"SE_Cost_Date"}}});
    expectPlans(*dm.service(), {{R"(FROM "ServiceList" t WHERE t."ID_Service")", {"SE_ServiceList"}},
                                {R"(FROM "ServiceParam" t WHERE t."ID_ServiceList")", {"SE_ServiceParam"}},
                                {R"(FROM "ServiceTbl" t WHERE t."ID_ServiceList")", {"SE_ServiceTbl"}},
                                {R"(FROM "ServiceNote" t WHERE t."ID_ServiceList")", {"SE_ServiceNote"}},
                                {R"(Select Max( "ID_Service") ID From "Service")", {"SD_Service"}}});
}
