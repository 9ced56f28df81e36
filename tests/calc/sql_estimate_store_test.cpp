// The Calculate command through the databases: the stored rows row by row,
// a repeated run, and failures (a formula the evaluator rejects, a database
// error half-way through the writes) that leave every row as it was.

#include "calc/calculate_command.h"
#include "calc/calculation.h"
#include "calc/sql_catalogue.h"
#include "calc/sql_estimate_store.h"
#include "data/fb/error.h"
#include "store_fixture.h"

#include <algorithm>

using namespace velta::calc;
using namespace velta::calc::test;

namespace {

class SqlStore : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        cat = openDatabase(folder().cataloguePath());
        est = openDatabase(folder().estimatesPath());
    }

    bool calculate(int idCost) {
        SqlEstimateStore store(*est);
        return CalculateEstimate(store, *cat, idCost, kSettings());
    }

    void setGeneralFormula(const QString& formula) {
        cat->run(QStringLiteral(R"(UPDATE "ServiceNote" SET "Formula" = :F WHERE "ID_ServiceNote" = 99002)"),
                 {{QStringLiteral("F"), formula}});
    }

    std::unique_ptr<velta::data::Database> cat, est;
};

TEST_F(SqlStore, LoadsOneEstimateWithItsRows) {
    SqlEstimateStore store(*est);
    EXPECT_FALSE(store.load(3));
    const std::optional<Estimate> e = store.load(1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->cost.costNumber, QStringLiteral("7/2024"));
    EXPECT_EQ(e->cost.area, 25000);
    EXPECT_FALSE(e->cost.sumReal);
    ASSERT_EQ(e->collections.size(), 1u);
    EXPECT_EQ(e->collections[0].idService, 901);
    ASSERT_EQ(e->sections.size(), 1u);
    const CostLnk& s = e->sections[0];
    EXPECT_EQ(s.idServiceList, 9101);
    ASSERT_EQ(s.params.size(), 1u);
    EXPECT_EQ(s.params[0].pValue, 12);
    ASSERT_EQ(s.values.size(), 1u);
    EXPECT_EQ(s.values[0].name, QStringLiteral("стара"));
    EXPECT_EQ(store.estimateKeys(), (std::vector<int>{1, 2}));
}

TEST_F(SqlStore, StoresEveryRowTheCalculationWrites) {
    const QStringList other = estimateRows(*est, 2);
    ASSERT_TRUE(calculate(1));
    EXPECT_EQ(estimateRows(*est), calculatedEstimateOne());
    EXPECT_EQ(estimateRows(*est, 2), other);
    // The amount to pay follows Sum_Real where there is one.
    ASSERT_TRUE(calculate(2));
    EXPECT_EQ(dumpRows(*est, QStringLiteral(R"(SELECT "Sum_Full", "Sum" FROM "Cost" WHERE "ID_Cost" = 2)")),
              QStringList{QStringLiteral("1716.49 | 1000")});
    EXPECT_FALSE(calculate(3));

    // Committed: a new attachment reads the same rows.
    est.reset();
    auto fresh = openDatabase(folder().estimatesPath());
    EXPECT_EQ(estimateRows(*fresh), calculatedEstimateOne());
}

TEST_F(SqlStore, ARepeatedRunAddsNothing) {
    ASSERT_TRUE(calculate(1));
    ASSERT_TRUE(calculate(1));
    EXPECT_EQ(estimateRows(*est), calculatedEstimateOne());
}

// Rebuilt lines go over the stored rows: an unchanged line is not written, a
// changed one is updated under its key, and only a surplus is inserted or
// deleted, with keys still ascending in the order of the lines.
TEST_F(SqlStore, ARecalculationWritesOnlyTheLinesThatChange) {
    ASSERT_TRUE(calculate(1));
    const QString keysSql = QStringLiteral(R"(SELECT v."ID_CostValue" FROM "CostValue" v
                          JOIN "CostLnk" l ON l."ID_CostLnk" = v."ID_CostLnk" WHERE l."ID_Cost" = 1
                          ORDER BY l."Number", v."ID_CostValue")");
    const QStringList keys = dumpRows(*est, keysSql);
    ASSERT_EQ(keys.size(), 4); // two lines in the priced section, two in the general provisions

    SqlEstimateStore store(*est);
    ASSERT_TRUE(CalculateEstimate(store, *cat, 1, kSettings()));
    EXPECT_EQ(store.lastValueWrites().inserted + store.lastValueWrites().updated +
                  store.lastValueWrites().deleted,
              0);
    EXPECT_EQ(dumpRows(*est, keysSql), keys);

    setGeneralFormula(QStringLiteral("n*0.02"));
    ASSERT_TRUE(CalculateEstimate(store, *cat, 1, kSettings()));
    // The note line and the index line over the larger sum.
    EXPECT_EQ(store.lastValueWrites().updated, 2);
    EXPECT_EQ(store.lastValueWrites().inserted + store.lastValueWrites().deleted, 0);
    EXPECT_EQ(dumpRows(*est, keysSql), keys);
    setGeneralFormula(QStringLiteral("n*0.01"));
    ASSERT_TRUE(CalculateEstimate(store, *cat, 1, kSettings()));
    EXPECT_EQ(estimateRows(*est), calculatedEstimateOne());

    // Two more lines in the priced section, then none: the new keys follow
    // the old ones, and an emptied section keeps no row.
    std::optional<Estimate> e = store.load(1);
    ASSERT_TRUE(e);
    // save hands back a new estimate: find the section again after each.
    const auto section = [&] {
        return std::find_if(e->sections.begin(), e->sections.end(),
                            [](const CostLnk& s) { return s.idCostLnk == 1; });
    };
    auto priced = section();
    ASSERT_NE(priced, e->sections.end());
    ASSERT_EQ(priced->values.size(), 2u);
    CostValue extra = priced->values.front();
    extra.name = QStringLiteral("додана");
    priced->values.insert(priced->values.begin(), extra);
    priced->values.push_back(extra);
    priced->valuesRebuilt = true;
    store.save(*e);
    priced = section();
    EXPECT_EQ(store.lastValueWrites().updated, 2); // each old key now holds the line before
    EXPECT_EQ(store.lastValueWrites().inserted, 2);
    EXPECT_EQ(store.lastValueWrites().deleted, 0);
    EXPECT_EQ(priced->values[0].idCostValue, keys[0].toInt());
    EXPECT_EQ(priced->values[1].idCostValue, keys[1].toInt());
    EXPECT_GT(priced->values[2].idCostValue, keys.back().toInt());
    EXPECT_LT(priced->values[2].idCostValue, priced->values[3].idCostValue);
    EXPECT_EQ(dumpRows(*est, QStringLiteral(R"(SELECT "Name" FROM "CostValue" WHERE "ID_CostLnk" = 1
                                            ORDER BY "ID_CostValue")")),
              (QStringList{QStringLiteral("додана"), QStringLiteral("т. 1"), QStringLiteral("п. 3 прим."),
                           QStringLiteral("додана")}));

    priced->values.clear();
    priced->valuesRebuilt = true;
    store.save(*e);
    EXPECT_EQ(store.lastValueWrites().deleted, 4);
    EXPECT_TRUE(
        dumpRows(*est, QStringLiteral(R"(SELECT "Name" FROM "CostValue" WHERE "ID_CostLnk" = 1)")).isEmpty());
}

// The save writes over the value lines the load read instead of reading them again; an estimate
// the store did not load has its lines read at the save; and a line gone behind the store's back
// fails the save with every row as it was, rather than being lost.
TEST_F(SqlStore, TheSaveWritesOverTheLinesTheLoadRead) {
    ASSERT_TRUE(calculate(1));
    setGeneralFormula(QStringLiteral("n*0.02"));
    const auto linesRead = [](const velta::data::Database& db) {
        const QStringList sql = db.preparedSql();
        return std::count_if(sql.begin(), sql.end(), [](const QString& s) {
            return s.trimmed().startsWith(QStringLiteral("SELECT")) &&
                   s.contains(QStringLiteral("FROM \"CostValue\""));
        });
    };
    {
        auto fresh = openDatabase(folder().estimatesPath());
        SqlEstimateStore store(*fresh);
        ASSERT_TRUE(CalculateEstimate(store, *cat, 1, kSettings()));
        EXPECT_EQ(store.lastValueWrites().updated, 2);
        EXPECT_EQ(linesRead(*fresh), 1);
    }
    setGeneralFormula(QStringLiteral("n*0.01"));
    est->commit();
    {
        // Loaded by one store, saved by another.
        auto fresh = openDatabase(folder().estimatesPath());
        SqlEstimateStore loader(*fresh);
        SqlEstimateStore saver(*fresh);
        std::optional<Estimate> e = loader.load(1);
        ASSERT_TRUE(e);
        InMemoryCatalogue rows;
        LoadCatalogueFor(*cat, *e, rows);
        Calculate(*e, CalcContext{rows, kSettings()});
        saver.save(*e);
        EXPECT_EQ(saver.lastValueWrites().updated, 2);
        EXPECT_EQ(linesRead(*fresh), 2);
        EXPECT_EQ(estimateRows(*fresh), calculatedEstimateOne());
    }

    est->commit();
    SqlEstimateStore store(*est);
    std::optional<Estimate> e = store.load(1);
    ASSERT_TRUE(e);
    est->run(QStringLiteral(R"(DELETE FROM "CostValue" WHERE "ID_CostValue" = (SELECT MIN(v."ID_CostValue")
             FROM "CostValue" v JOIN "CostLnk" l ON l."ID_CostLnk" = v."ID_CostLnk" WHERE l."ID_Cost" = 1))"),
             {});
    const QStringList before = everyEstimateRow(*est);
    for (CostLnk& s : e->sections) {
        for (CostValue& v : s.values)
            v.name += QStringLiteral(" змінена");
        s.valuesRebuilt = true;
    }
    EXPECT_THROW(store.save(*e), velta::data::fb::Error);
    EXPECT_EQ(everyEstimateRow(*est), before);
}

// Estimate 3 prices map sheets: a quantity on a parameter-list row numbered
// 15 (default 3) and a variable note numbered 1 of 1.2 on A on the same kind,
// holding while the quantity is at least 2. The note's coefficient value is
// numbered 11, before the quantity. Stored and read back, calculated again
// and again, and also as an earlier version stored it (the coefficient value
// under the smaller key), the sums stay those of the quantity and the note.
TEST_F(SqlStore, ACoefficientValueNumberedBeforeItsQuantityKeepsTheSums) {
    runAll(*cat, {
                     R"(INSERT INTO "TypeParameter" ("ID_TypeParameter", "Name", "ID_TypeValue")
                        VALUES (9005, 'Кількість планшетів', 1))",
                     R"(INSERT INTO "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceType", "Number",
                        "Table", "Name") VALUES (9102, 901, 0, 2, 'т. 2', 'Планшети'))",
                     R"(INSERT INTO "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter",
                        "ID_TypeValue", "Number", "Name", "Default")
                        VALUES (99003, 9102, 9005, 4, 15, 'Кількість планшетів', 3))",
                     R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "A")
                        VALUES (99002, 9102, 1, 1000))",
                     R"(INSERT INTO "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "ID_TypeParameter",
                        "ID_TypeCalc", "ID_TypeValue", "Number", "ValueFrom", "Kof", "NameParameter",
                        "Default", "ID_TypeKof", "CountParameters")
                        VALUES (99003, 9102, 9005, 1, 8, 1, 2, 1.2, 'Кількість планшетів', 1, 1, 0))",
                 });
    runAll(*est, {
                     R"(INSERT INTO "Cost" ("ID_Cost", "Cost_Number") VALUES (3, '9/2024'))",
                     R"(INSERT INTO "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", "Name")
                        VALUES (3, 3, 901, 1, 'Тестовий збірник'))",
                     R"(INSERT INTO "CostLnk" ("ID_CostLnk", "ID_Cost", "Number", "ID_Service",
                        "ID_ServiceList", "ID_ServiceType", "Name") VALUES (3, 3, 1, 901, 9102, 0, 'Планшети'))",
                 });
    const CalcSettings plain; // no taxes, no general provisions, no index
    const auto calculateThree = [&] {
        SqlEstimateStore store(*est);
        return CalculateEstimate(store, *cat, 3, plain);
    };
    const QString paramsSql = QStringLiteral(R"(SELECT "Number", "Name", "PValue", "ID_TypeKof"
                                             FROM "CostParam" WHERE "ID_CostLnk" = 3 ORDER BY "ID_CostParam")");
    const QString linesSql = QStringLiteral(R"(SELECT "ID_TypeValue", "ParamA", "Kof", "ID_TypeKof"
                                            FROM "CostValue" WHERE "ID_CostLnk" = 3 ORDER BY "ID_TypeValue")");
    const QString sumsSql = QStringLiteral(R"(SELECT l."Sum_Field", l."Calculation", c."Sum_Full"
                                           FROM "CostLnk" l JOIN "Cost" c ON c."ID_Cost" = l."ID_Cost"
                                           WHERE l."ID_CostLnk" = 3)");

    ASSERT_TRUE(calculateThree());
    // Keys in the order the values were made: the list row's value first.
    EXPECT_EQ(dumpRows(*est, paramsSql),
              (QStringList{QStringLiteral("15 | Кількість планшетів | 3 | -"),
                           QStringLiteral("11 | Значення - Кількість планшетів | 1.2 | 1")}));
    EXPECT_EQ(dumpRows(*est, linesSql),
              (QStringList{QStringLiteral("0 | 3 | 1 | -"), QStringLiteral("1 | 0 | 1.2 | 1")}));
    EXPECT_EQ(dumpRows(*est, sumsSql), QStringList{QStringLiteral("3600 | 1000*3*1,2 | 3600")});

    // The user's coefficient, through two runs over the reloaded rows.
    est->run(QStringLiteral(
                 R"(UPDATE "CostParam" SET "PValue" = 1.35 WHERE "ID_CostLnk" = 3 AND "ID_TypeKof" = 1)"),
             {});
    const QStringList lines{QStringLiteral("0 | 3 | 1 | -"), QStringLiteral("1 | 0 | 1.35 | 1")};
    const QStringList sums{QStringLiteral("4050 | 1000*3*1,35 | 4050")};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(calculateThree());
        EXPECT_EQ(dumpRows(*est, linesSql), lines);
        EXPECT_EQ(dumpRows(*est, sumsSql), sums);
    }

    // The same values stored the other way round, the coefficient value
    // under the smaller key.
    runAll(*est, {
                     R"(DELETE FROM "CostParam" WHERE "ID_CostLnk" = 3)",
                     R"(INSERT INTO "CostParam" ("ID_CostParam", "ID_CostLnk", "ID_TypeParameter", "Number",
                        "Name", "PValue", "ID_TypeKof") VALUES (50, 3, 9005, 11, 'Значення', 1.35, 1))",
                     R"(INSERT INTO "CostParam" ("ID_CostParam", "ID_CostLnk", "ID_TypeParameter", "Number",
                        "Name", "PValue") VALUES (51, 3, 9005, 15, 'Кількість', 3))",
                 });
    ASSERT_TRUE(calculateThree());
    EXPECT_EQ(dumpRows(*est, linesSql), lines);
    EXPECT_EQ(dumpRows(*est, sumsSql), sums);
}

TEST_F(SqlStore, AFormulaErrorLeavesEveryRowAsItWas) {
    ASSERT_TRUE(calculate(1)); // estimate 1 has lines and general provisions, estimate 2 none yet
    const struct {
        const char* formula;
        const char* shown; // what the message shows of it once n is filled in
    } cases[] = {{"n*(", "*("}, {"n+Nonesuch(1)", "+Nonesuch(1)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        setGeneralFormula(QString::fromUtf8(c.formula));
        const QStringList before = everyEstimateRow(*est);
        for (int id : {1, 2}) {
            try {
                calculate(id);
                ADD_FAILURE() << "no error for estimate " << id;
            } catch (const CalcError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("Загальні положення"))) << e.what();
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.shown))) << e.what();
            }
        }
        EXPECT_EQ(everyEstimateRow(*est), before);
    }
}

TEST_F(SqlStore, ADatabaseErrorRollsTheWritesBack) {
    // Another attachment holds estimate 1's header, which is written last:
    // by then the new section, the parameter values and the lines are in.
    auto other = openDatabase(folder().estimatesPath());
    other->run(QStringLiteral(R"(UPDATE "Cost" SET "Note" = 'зайнято' WHERE "ID_Cost" = 1)"), {});
    const QStringList before = everyEstimateRow(*est);
    try {
        calculate(1);
        ADD_FAILURE() << "no error";
    } catch (const velta::data::fb::Error& error) {
        EXPECT_TRUE(error.isUpdateConflict()) << error.what();
    }
    EXPECT_EQ(everyEstimateRow(*est), before);

    // The transaction goes on: once the other lets go, the command succeeds.
    other->transaction().rollback();
    other->transaction().start();
    ASSERT_TRUE(calculate(1));
    EXPECT_EQ(estimateRows(*est), calculatedEstimateOne());
}

TEST_F(SqlStore, AFormulaLongerThanItsColumnIsStoredCut) {
    // Ten times 3000*0.001 once n is filled in: 109 characters.
    setGeneralFormula(
        QStringLiteral("n*0.001+n*0.001+n*0.001+n*0.001+n*0.001+n*0.001+n*0.001+n*0.001+n*0.001+n*0.001"));
    ASSERT_TRUE(calculate(1));
    const QStringList line =
        dumpRows(*est, QStringLiteral(R"(SELECT v."Formula", v."SumValue" FROM "CostValue" v JOIN "CostLnk" l
            ON l."ID_CostLnk" = v."ID_CostLnk" WHERE l."Number" = 99 AND v."ID_ServiceKof" IS NULL AND l."ID_Cost" = 1)"));
    QString full;
    for (int i = 0; i < 10; ++i)
        full += (i ? QStringLiteral("+") : QString()) + QStringLiteral("3000*0.001");
    EXPECT_EQ(line, QStringList{full.left(100) + QStringLiteral(" | 30")});
    EXPECT_EQ(estimateRows(*est).first(), QStringLiteral("7/2024 | T | 686.6 | 4119.59 | 4119.59"));
}

} // namespace
