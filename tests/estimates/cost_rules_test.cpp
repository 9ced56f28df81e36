// The rules behind the estimate list's commands, on fresh databases: ordering with the Ukrainian
// alphabet, the record filter across reordering, row painting on the day boundaries, payment,
// marking, deleting and saving.

#include "estimates/cost_rules.h"
#include "estimates/estimates_fixture.h"

#include "data/database.h"
#include "ui/prompter.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velta;
using namespace velta::estimates;

namespace {

// Works on the rules functions directly against the fixture's databases, with no window.
class CostRulesTest : public test::EstimatesFixture {
protected:
    // Reads one field from every loaded row in dataset order, which is the visible order.
    QStringList visibleTexts(const QString& field) {
        data::Dataset& cost = dm().TbCost();
        QStringList texts;
        for (int i = 0; i < cost.recordCount(); ++i)
            texts << cost.valueAt(i, cost.fieldIndex(field)).toString();
        return texts;
    }
};

TEST_F(CostRulesTest, SelectTextGetsTheKeysClauseInPlaceOfTheOldOneAndTheDatabaseRunsIt) {
    struct Case {
        QString select;
        int key;
        QString expected;
    };
    // Keys map to columns as shown: 0 ID_Cost, 1 Cost_Number, 2 Cost_Date, 3 Cust_Name, 5 Area, 6
    // Sum_Full, 8 Payment_Date. Text keys are cast and collated as WIN1251_UA. Any whitespace
    // before a replaced clause becomes one space.
    const Case cases[] = {
        {R"(Select * From "Cost")", 0, R"(Select * From "Cost" Order By "ID_Cost")"},
        {R"(Select * From "Cost" Order By "ID_Cost")", 6, R"(Select * From "Cost" Order By "Sum_Full")"},
        {R"(Select * From "Cost" Order By "Area")", 8, R"(Select * From "Cost" Order By "Payment_Date")"},
        // The old clause goes in any spelling: the database refuses a second one.
        {R"(Select * From "Cost" order by "Area")", 2, R"(Select * From "Cost" Order By "Cost_Date")"},
        {"Select *\nFrom \"Cost\"\nWhere (1=1)\nOrder BY \"ID_Cost\"", 1,
         "Select *\nFrom \"Cost\"\nWhere (1=1) Order By CAST(\"Cost_Number\" AS VARCHAR(20) CHARACTER SET "
         "WIN1251) COLLATE WIN1251_UA"},
        // An ordering inside a subquery or a quoted name is not the statement's own.
        {R"(Select * From "Cost" Where "ID_Cost" In (Select First 5 "ID_Cost" From "Cost" Order By "Area"))",
         5,
         R"(Select * From "Cost" Where "ID_Cost" In (Select First 5 "ID_Cost" From "Cost" Order By "Area") Order By "Area")"},
        {R"(Select "Area" As "order by" From "Cost" ORDER  BY 1)", 0,
         R"(Select "Area" As "order by" From "Cost" Order By "ID_Cost")"},
        {R"(Select * From "Cost")", 3,
         R"(Select * From "Cost" Order By CAST("Cust_Name" AS VARCHAR(250) CHARACTER SET WIN1251) COLLATE WIN1251_UA)"},
    };
    // One row is enough to make every ordering actually run against data, including the casts.
    addCost({{"Cost_Number", "1"}, {"Cust_Name", "Андрій"}, {"Area", 2.0}});
    for (const Case& c : cases) {
        const QString select = CostSelectWithOrder(c.select, c.key);
        EXPECT_EQ(select, c.expected) << c.key;
        // What the list would run, run: a text the database refuses fails here.
        EXPECT_NO_THROW(dm().velta()->run(select, {})) << select.toStdString();
    }
    // Reordering twice leaves one clause.
    const QString twice = CostSelectWithOrder(CostSelectWithOrder(R"(Select * From "Cost")", 1), 4);
    EXPECT_EQ(twice.count(QStringLiteral("Order By")), 1);
    EXPECT_EQ(CostSortKey(7).hint, QStringLiteral("Сортування за сумою сплати"));
}

// Code-point order would misplace Ґ, Є, І and Ї. The collation in the text keys' order clause puts
// them in their alphabet places.
TEST_F(CostRulesTest, TextKeysSortInUkrainianAlphabeticalOrder) {
    const QStringList names = {"Ярослав", "Іван", "Борис", "Ґрунт", "Андрій", "Євген", "Їжак"};
    // Address holds the names in reverse, so neither key can match the expected list through
    // insertion order alone.
    for (int i = 0; i < names.size(); ++i)
        addCost({{"Cust_Name", names[i]}, {"Address", names[names.size() - 1 - i]}});
    const QStringList alphabetical = {"Андрій", "Борис", "Ґрунт", "Євген", "Іван", "Їжак", "Ярослав"};
    ApplyCostOrder(dm(), 3);
    EXPECT_EQ(visibleTexts("Cust_Name"), alphabetical);
    ApplyCostOrder(dm(), 4);
    EXPECT_EQ(visibleTexts("Address"), alphabetical);
}

TEST_F(CostRulesTest, ReorderingKeepsTheCurrentEstimateAndSumsOrderByTheFullSum) {
    // Sum shown: 50, 300, 200; full sums: 100, 300, 200.
    const qint64 a = addCost({{"Cost_Number", "1"}, {"Sum_Full", 100.0}, {"Sum_Real", 50.0}});
    const qint64 b = addCost({{"Cost_Number", "2"}, {"Sum_Full", 300.0}});
    const qint64 c = addCost({{"Cost_Number", "3"}, {"Sum_Full", 200.0}});
    // c is current before both reorderings, and it must still be current after each.
    ASSERT_TRUE(dm().TbCost().locate("ID_Cost", c));
    ApplyCostOrder(dm(), 6);
    EXPECT_EQ(visibleKeys(), QList<qint64>({a, c, b}));
    EXPECT_EQ(dm().TbCost().value("ID_Cost").toLongLong(), c);
    ApplyCostOrder(dm(), 0);
    EXPECT_EQ(visibleKeys(), QList<qint64>({a, b, c}));
    EXPECT_EQ(dm().TbCost().value("ID_Cost").toLongLong(), c);
}

TEST_F(CostRulesTest, FilterStatesHoldAcrossReordering) {
    const QDate d(2024, 5, 1);
    // Areas fall as IDs rise, so the ID order and the area order differ in every state.
    const qint64 noDates = addCost({{"Cost_Number", "a"}, {"Area", 4.0}});
    const qint64 inWork = addCost({{"Cost_Number", "b"}, {"Area", 3.0}, {"DateLast", d}});
    const qint64 done = addCost({{"Cost_Number", "c"}, {"Area", 2.0}, {"DateFinish", d}});
    const qint64 doneLate =
        addCost({{"Cost_Number", "d"}, {"Area", 1.0}, {"DateLast", d}, {"DateFinish", d.addDays(9)}});
    struct Case {
        int state;
        QList<qint64> byId, byArea;
    };
    // State 0 shows all rows, 1 shows DateLast without DateFinish, and 2 shows any row with a
    // DateFinish, including one finished after its deadline.
    const Case cases[] = {
        {0, {noDates, inWork, done, doneLate}, {doneLate, done, inWork, noDates}},
        {1, {inWork}, {inWork}},
        {2, {done, doneLate}, {doneLate, done}},
    };
    for (const Case& c : cases) {
        // The order is reset to ID before each filter, and the area order is then applied on top
        // of that filter.
        ApplyCostOrder(dm(), 0);
        ApplyCostFilter(dm().TbCost(), c.state);
        EXPECT_EQ(visibleKeys(), c.byId) << c.state;
        ApplyCostOrder(dm(), 5);
        EXPECT_EQ(visibleKeys(), c.byArea) << c.state;
    }
}

TEST(CostPaint, ColoursAndBoldOnTheDayBoundaries) {
    const QDate today(2024, 3, 10);
    struct Case {
        const char* what;
        // The values are, in order: Color, DateFinish, DateLast, payment, sum.
        CostRowValues row;
        std::optional<QColor> text;
        bool bold;
    };
    // A deadline of today counts as overdue. Up to 7 days ahead is due soon, from 8 days it is in
    // work, and a DateFinish overrides any deadline. Bold needs a payment at least equal to a
    // non-zero sum, so a null payment or 0 of 0 is not bold.
    const Case cases[] = {
        {"no dates", {}, std::nullopt, false},
        {"finished although overdue", {{}, today, today.addDays(-30), {}, {}}, kFinishedText, false},
        {"deadline today", {{}, {}, today, {}, {}}, kOverdueText, false},
        {"deadline past", {{}, {}, today.addDays(-1), {}, {}}, kOverdueText, false},
        {"deadline in 7 days", {{}, {}, today.addDays(7), {}, {}}, kDueSoonText, false},
        {"deadline in 8 days", {{}, {}, today.addDays(8), {}, {}}, kInWorkText, false},
        {"paid the sum", {{}, {}, {}, 1200.0, 1200.0}, std::nullopt, true},
        {"paid more", {{}, {}, {}, 1300.0, 1200.0}, std::nullopt, true},
        {"paid less", {{}, {}, {}, 1199.99, 1200.0}, std::nullopt, false},
        {"nothing paid, nothing due", {{}, {}, {}, 0.0, 0.0}, std::nullopt, false},
        {"no payment", {{}, {}, {}, {}, 500.0}, std::nullopt, false},
        // The payment column keeps six decimals of a sum that had more.
        {"paid a sum of seven decimals", {{}, {}, {}, 100.123457, 100.1234567}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const CostRowPaint p = PaintCostRow(c.row, today);
        EXPECT_EQ(p.text, c.text) << c.what;
        EXPECT_EQ(p.bold, c.bold) << c.what;
        // A row given no Color gets no mark.
        EXPECT_FALSE(p.mark) << c.what;
    }
    // The mark colour: red in the low byte; 0 and null mean unmarked.
    EXPECT_EQ(PaintCostRow({0x00FF8000, {}, {}, {}, {}}, today).mark, QColor(0, 0x80, 0xFF));
    EXPECT_EQ(ColorToStored(QColor(1, 2, 3)), 0x030201);
    EXPECT_FALSE(PaintCostRow({0, {}, {}, {}, {}}, today).mark);
    EXPECT_FALSE(PaintCostRow({QVariant(), {}, {}, {}, {}}, today).mark);
}

// Pays the given keys with an explicit date. Only those rows change, and the current row, which is
// not among them, stays current.
TEST_F(CostRulesTest, PaidRecordsTheShownSumForEachKeyAndKeepsTheCurrentRow) {
    const qint64 full = addCost({{"Sum_Full", 1200.0}, {"Sum_Real", 0.0}});
    const qint64 real = addCost({{"Sum_Full", 1200.0}, {"Sum_Real", 1000.0}});
    const qint64 other = addCost({{"Sum_Full", 10.0}});
    ASSERT_TRUE(dm().TbCost().locate("ID_Cost", other));
    const QDate today(2024, 3, 10);
    PayCosts(dm(), {full, real}, today);
    EXPECT_DOUBLE_EQ(stored(full, "Payment_Sum").toDouble(), 1200.0);
    EXPECT_DOUBLE_EQ(stored(real, "Payment_Sum").toDouble(), 1000.0);
    EXPECT_EQ(stored(real, "Payment_Date").toDate(), today);
    EXPECT_TRUE(stored(other, "Payment_Sum").isNull());
    EXPECT_EQ(dm().TbCost().value("ID_Cost").toLongLong(), other);
    // Committed: a second attachment sees it.
    EXPECT_DOUBLE_EQ(committed(real, "Payment_Sum").toDouble(), 1000.0);
}

// A batch holding any estimate with no sum, whether null or zero, is refused as a whole with
// std::runtime_error. The priced estimate in the same batch stays unpaid.
TEST_F(CostRulesTest, PaidIsRefusedWholeWhileAnEstimateHasNoSum) {
    const qint64 priced = addCost({{"Cost_Number", "5/ЗК"}, {"Sum_Full", 300.0}});
    const qint64 never = addCost({{"Cost_Number", "6/ЗК"}});
    const qint64 zero = addCost({{"Cost_Number", "7/ЗК"}, {"Sum_Full", 0.0}, {"Sum_Real", 0.0}});
    for (const QList<QVariant>& keys : {QList<QVariant>{priced, never}, QList<QVariant>{zero}}) {
        try {
            PayCosts(dm(), keys, QDate(2024, 3, 10));
            ADD_FAILURE() << "an estimate without a sum was recorded as paid";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            // The message names the offending estimate's number: 6/ЗК in the first batch and 7/ЗК
            // in the second.
            EXPECT_TRUE(message.contains(keys.size() == 2 ? "6/ЗК" : "7/ЗК")) << e.what();
            EXPECT_TRUE(message.contains("ще не обчислено")) << e.what();
        }
    }
    for (qint64 key : {priced, never, zero}) {
        EXPECT_TRUE(stored(key, "Payment_Sum").isNull()) << key;
        EXPECT_TRUE(stored(key, "Payment_Date").isNull()) << key;
    }
}

TEST_F(CostRulesTest, MarkAndUnmarkChangeExactlyTheKeys) {
    const qint64 a = addCost({{"Cost_Number", "a"}});
    const qint64 b = addCost({{"Cost_Number", "b"}});
    const qint64 c = addCost({{"Cost_Number", "c"}, {"Color", 77}});
    // QColor(255, 0, 0) is stored as 255, because red goes in the low byte. The change is
    // committed, as the second attachment shows.
    MarkCosts(dm(), {a, b}, QColor(255, 0, 0));
    EXPECT_EQ(stored(a, "Color").toInt(), 255);
    EXPECT_EQ(stored(b, "Color").toInt(), 255);
    EXPECT_EQ(committed(b, "Color").toInt(), 255);
    EXPECT_EQ(stored(c, "Color").toInt(), 77);
    // Passing nullopt clears Color to null for exactly these keys, and a keeps its mark.
    MarkCosts(dm(), {b, c}, std::nullopt);
    EXPECT_EQ(stored(a, "Color").toInt(), 255);
    EXPECT_TRUE(stored(b, "Color").isNull());
    EXPECT_TRUE(stored(c, "Color").isNull());
}

TEST_F(CostRulesTest, ActedOnKeysAreTheSelectionElseTheCurrentRow) {
    data::Dataset& cost = dm().TbCost();
    // An empty dataset with no selection yields no keys.
    EXPECT_TRUE(ActedOnKeys(cost, {}).isEmpty());
    const qint64 a = addCost({});
    const qint64 b = addCost({});
    const qint64 c = addCost({});
    ApplyCostOrder(dm(), 0);
    // With no selection, only the current row's key b is returned.
    cost.locate("ID_Cost", b);
    EXPECT_EQ(ActedOnKeys(cost, {}), QList<QVariant>({b}));
    // Selected rows given as {2, 0} come back in row order, a then c, and the current row b is not
    // added.
    const QList<QVariant> selected = ActedOnKeys(cost, {2, 0});
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected[0].toLongLong(), a);
    EXPECT_EQ(selected[1].toLongLong(), c);
}

TEST_F(CostRulesTest, DeleteAsksWithTheNumberAndRemovesTheEstimateWithItsSections) {
    ui::ScriptedPrompter prompter;
    EXPECT_FALSE(DeleteCurrentCost(dm(), prompter)); // empty list: nothing asked
    EXPECT_TRUE(prompter.questions().isEmpty());

    const qint64 id = addCost({{"Cost_Number", "12/ЗК"}});
    // A CostSrv row and a CostLnk row point at the estimate, so the delete has dependent rows to
    // remove.
    dm().velta()->run(R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service") Values (1, :id, 1))",
                      {{"id", id}});
    dm().velta()->run(
        R"(Insert Into "CostLnk" ("ID_CostLnk", "ID_Cost", "ID_Service", "Number") Values (1, :id, 1, 1))",
        {{"id", id}});
    ApplyCostOrder(dm(), 0);

    // When the question is declined, the function returns false, asks once with the estimate's
    // number, and the row stays.
    prompter.queueConfirm(false);
    EXPECT_FALSE(DeleteCurrentCost(dm(), prompter));
    EXPECT_EQ(prompter.texts(ui::ScriptedPrompter::Kind::Confirm),
              QStringList({"Бажаєте видалити кошторис - 12/ЗК ?"}));
    EXPECT_EQ(scalar(R"(Select Count(*) From "Cost")").toInt(), 1);

    prompter.queueConfirm(true);
    // When confirmed, the function returns true, and both the estimate and its CostLnk rows are
    // gone.
    EXPECT_TRUE(DeleteCurrentCost(dm(), prompter));
    EXPECT_TRUE(dm().TbCost().isEmpty());
    EXPECT_EQ(scalar(R"(Select Count(*) From "Cost")").toInt(), 0);
    EXPECT_EQ(scalar(R"(Select Count(*) From "CostLnk")").toInt(), 0);
}

} // namespace
