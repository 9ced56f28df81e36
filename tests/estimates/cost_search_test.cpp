// The estimate search without its window: what each kind of criterion finds and in which order,
// the totals as the status panels show them, values that cannot be read, SQL typed into every
// criterion, and the step through the found estimates.

#include "calc/cost_search.h"
#include "data/database.h"
#include "data/dataset.h"
#include "estimates/estimates_fixture.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::calc;

namespace {

// Each test gets a fresh result dataset from MakeCostSearchDataset. SearchCosts fills it,
// foundKeys reads it back, and StepCostSearch walks it against the estimate list.
class CostSearchTest : public test::EstimatesFixture {
protected:
    void SetUp() override {
        EstimatesFixture::SetUp();
        // The result dataset is built from dm().velta(), so it is made only after the fixture's
        // own set-up.
        found = MakeCostSearchDataset(*dm().velta());
    }
    void TearDown() override {
        // The dataset is released before the fixture's tear-down, the reverse of the order in
        // SetUp.
        found.reset();
        EstimatesFixture::TearDown();
    }

    // Six estimates keyed 1 to 6.
    void addSix() {
        const struct {
            const char* number;
            const char* customer;
            QDate date;
            double area;
            const char* finish;
        } rows[] = {
            {"1-2026", "Петренко Іван", {2026, 3, 1}, 5000, "ТОВ"},
            {"2-2026", "Мар'яненко Ольга", {2026, 3, 15}, 2500, ""},
            {"3-2026", "Петрук Петро", {2026, 3, 31}, 1000, ""},
            {"4-2026", "петрова Анна", {2026, 4, 1}, 3000, ""},
            {"5-2026", "Петров Олег", {2026, 2, 28}, 5000.5, ""},
            {"6-2026", "Коваль", {2026, 3, 15}, 2500, ""},
        };
        // Keys run 1 to 6 in row order, and Sum_Full is 1000 times the key, so estimate 3 sums
        // 3000.
        qint64 id = 0;
        for (const auto& r : rows) {
            QVariantMap columns{{"ID_Cost", ++id},
                                {"Cost_Number", QString::fromUtf8(r.number)},
                                {"Cust_Name", QString::fromUtf8(r.customer)},
                                {"Cost_Date", r.date},
                                {"Area", r.area},
                                {"Sum_Full", 1000.0 * double(id)}};
            // An empty finish leaves TypePrivate unset, so only estimate 1 carries "ТОВ".
            if (*r.finish)
                columns.insert("TypePrivate", QString::fromUtf8(r.finish));
            addCost(columns);
        }
    }

    // Each pair puts its text at the search_row index given. A row named twice keeps the last
    // text, and rows not named stay empty.
    static CostSearchCriteria criteria(std::initializer_list<std::pair<int, QString>> values) {
        CostSearchCriteria c;
        for (const auto& [row, text] : values)
            c.texts[size_t(row)] = text;
        return c;
    }

    // The keys are read in the dataset's record order, so each comparison checks the order as well
    // as which estimates were found.
    QList<qint64> foundKeys() {
        QList<qint64> keys;
        for (int r = 0; r < found->recordCount(); ++r)
            keys << found->valueAt(r, found->fieldIndex("ID_Cost")).toLongLong();
        return keys;
    }

    std::unique_ptr<data::Dataset> found;
};

TEST_F(CostSearchTest, EachKindOfCriterionFindsWhatItSaysInTheOrderOfTheLastOne) {
    addSix();
    using namespace search_row;
    // Worked example: "Петр" with 1000-5000 matches 1 (5000) and 3 (1000). Estimate 5 (5000.5) is
    // above the range, and 4 is lower case. Ordering by area gives 3 then 1. In the number case,
    // the last criterion is the customer, so Петренко, Петров and Петрук come as 1, 5, 3.
    const struct {
        const char* what;
        CostSearchCriteria criteria;
        QList<qint64> keys;
    } cases[] = {
        {"no criterion: all, by key", criteria({{Customer, "   "}}), {1, 2, 3, 4, 5, 6}},
        {"customer and an area range, by area", criteria({{Customer, "Петр"}, {Area, "1000-5000"}}), {3, 1}},
        {"case matters", criteria({{Customer, "петр"}}), {4}},
        {"an apostrophe", criteria({{Customer, "Мар'ян"}}), {2}},
        {"a date range holds its bounds, by date",
         criteria({{Date, "01.03.2026 - 31.03.2026"}}),
         {1, 2, 6, 3}},
        {"a single date is that day", criteria({{Date, "15.03.2026"}}), {2, 6}},
        {"a date without leading zeros", criteria({{Date, "1.3.2026"}}), {1}},
        {"open upper end", criteria({{Date, "31.03.2026-"}}), {3, 4}},
        {"open lower end", criteria({{Area, "-2500"}}), {3, 2, 6}},
        {"an area with a decimal comma", criteria({{Area, "5000,5"}}), {5}},
        {"an area with a decimal point", criteria({{Area, "5000.5"}}), {5}},
        {"the order follows the last criterion", criteria({{Area, "2500-5000"}, {TypePrivate, "ТОВ"}}), {1}},
        {"a number text", criteria({{Number, "-2026"}, {Customer, "Петр"}}), {1, 5, 3}},
        {"nothing matches", criteria({{Customer, "Шевченко"}}), {}},
    };
    // Every case searches the same dataset, so each search replaces the previous result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SearchCosts(*found, c.criteria);
        EXPECT_EQ(foundKeys(), c.keys);
    }
}

// Worked example: the three rows up to 5000 m² hold 10000 m², which is 1 ha. Where Sum_Real is
// nonzero it replaces Sum_Full, so the sum is 100.10 + 150.25 + 300 = 550.35. The 7777 m² row is
// left out.
TEST_F(CostSearchTest, TotalsCountHectaresAndTheContractPriceWhereThereIsOne) {
    // Without totals, the panels show only their captions.
    EXPECT_EQ(CostSearchPanelTexts(nullptr), QStringList({"Кількість:", "Площа, га:", "Сума, грн:"}));
    addCost({{"Area", 2500.0}, {"Sum_Full", 100.10}, {"Sum_Real", 0.0}});
    addCost({{"Area", 2500.0}, {"Sum_Full", 200.0}, {"Sum_Real", 150.25}});
    addCost({{"Area", 5000.0}, {"Sum_Full", 300.0}});
    addCost({{"Cust_Name", "не та"}, {"Area", 7777.0}, {"Sum_Full", 9999.0}});
    const CostSearchTotals totals = SearchCosts(*found, criteria({{search_row::Area, "-5000"}}));
    EXPECT_EQ(totals.count, 3);
    EXPECT_EQ(CostSearchPanelTexts(&totals),
              QStringList({"Кількість: 3", "Площа, га: 1", "Сума, грн: 550,35"}));
    EXPECT_EQ(CostSearchTotalsLine(totals), "Кількість: 3\tПлоща, га: 1\tСума, грн: 550,35");
    // The calculated hectares of each row.
    EXPECT_DOUBLE_EQ(found->valueAt(2, found->fieldIndex("S")).toDouble(), 0.5);

    // Four decimals of hectares, halves to even; an estimate without an area counts as none.
    addCost({{"Cust_Name", "x"}, {"Area", 2.5}, {"Sum_Full", 0.125}});
    addCost({{"Cust_Name", "x"}, {"Sum_Full", 0.0}});
    // 2.5 m² is 0.00025 ha, which rounds to 0.0002. The sum 0.125 rounds to 0,12. Both ties go to
    // even, and the row without an area adds nothing.
    const CostSearchTotals small = SearchCosts(*found, criteria({{search_row::Customer, "x"}}));
    EXPECT_EQ(CostSearchPanelTexts(&small),
              QStringList({"Кількість: 2", "Площа, га: 0,0002", "Сума, грн: 0,12"}));
}

// Each bad value is reported with its criterion's caption. A range bound is quoted alone, as with
// "5 000,5x". A valid customer does not keep an unreadable payment date from being refused.
TEST_F(CostSearchTest, ValuesThatCannotBeReadAreRefusedByRowBeforeAnythingRuns) {
    addSix();
    // An empty search opens a result first, so the checks below show that a refusal closes it.
    SearchCosts(*found, {});
    ASSERT_TRUE(found->isOpen());
    using namespace search_row;
    const struct {
        CostSearchCriteria criteria;
        const char* message;
    } cases[] = {
        {criteria({{Area, "12,5 га"}}), "«Площа, кв.м»: \"12,5 га\" не є числом"},
        {criteria({{Area, "1000-5 000,5x"}}), "«Площа, кв.м»: \"5 000,5x\" не є числом"},
        {criteria({{Area, " - "}}), "«Площа, кв.м»: «-» не містить ні значення, ні меж проміжку"},
        {criteria({{Date, "31.02.2026"}}),
         "«Дата складання кошторису»: «31.02.2026» не є датою (дд.мм.рррр)"},
        {criteria({{Customer, "Петр"}, {PaymentDate, "01.01.2026-вчора"}}),
         "«Дата сплати»: «вчора» не є датою (дд.мм.рррр)"},
        {criteria({{Customer, QString(1001, u'я')}}),
         "«Замовник»: текст довший за 1000 символів не може міститися в кошторисі"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            SearchCosts(*found, c.criteria);
            ADD_FAILURE() << "accepted";
        } catch (const CostSearchError& e) {
            // Only the message is compared, so any wording change in CostSearchError breaks these
            // cases.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // The last result is gone, so "Продовжити" has nothing to step through.
        EXPECT_FALSE(found->isOpen());
        // StepCostSearch returns 0 when no result is open.
        EXPECT_EQ(StepCostSearch(*found, dm().TbCost()), 0);
    }
    // A long text the column could just hold is searched for, not refused by the database.
    SearchCosts(*found, criteria({{Address, QString(1000, u'я')}}));
    // A 1000-character text is accepted and simply matches nothing.
    EXPECT_TRUE(found->isOpen());
    EXPECT_TRUE(found->isEmpty());
}

TEST_F(CostSearchTest, SqlTypedIntoAnyCriterionDamagesNothingAndFindsNothingItShouldNot) {
    addSix();
    // The whole Cost table is read in key order, so any deleted, added or altered row shows up in
    // the comparison.
    const auto snapshot = [this] {
        return dm().velta()->run(R"(Select * From "Cost" Order By "ID_Cost")", {}).rows;
    };
    const auto before = snapshot();
    const QStringList fragments = {"'",
                                   "''",
                                   "'; DELETE FROM \"Cost\"; --",
                                   "1) OR (1=1",
                                   "' OR '1'='1",
                                   "01.03.2026') OR ('1'='1",
                                   "1000) OR (1=1) --",
                                   "\"; DROP TABLE \"Cost\""};
    // Every criterion row gets every fragment. Contains fields search for the fragment as literal
    // text, while the other kinds refuse it as an unreadable number or date.
    for (int row = 0; row < kCostSearchFieldCount; ++row) {
        const CostSearchField& field = CostSearchFields()[size_t(row)];
        for (const QString& fragment : fragments) {
            SCOPED_TRACE(QString("%1: %2").arg(field.caption, fragment).toStdString());
            CostSearchCriteria c;
            c.texts[size_t(row)] = fragment;
            if (field.kind == CostSearchKind::Contains) {
                SearchCosts(*found, c);
                // Only the customer with the apostrophe holds a bare one.
                const bool apostrophe = fragment == "'" && row == search_row::Customer;
                EXPECT_EQ(foundKeys(), apostrophe ? QList<qint64>{2} : QList<qint64>{});
            } else {
                EXPECT_THROW(SearchCosts(*found, c), CostSearchError);
            }
        }
    }
    // After all the fragments, the table matches the snapshot taken before them.
    EXPECT_EQ(snapshot(), before);
}

// The search finds 3 and 1 in area order. Each step makes the next found key current in the list
// and returns it, wrapping from the last back to the first.
TEST_F(CostSearchTest, StepsMakeEachFoundEstimateCurrentInTurnAndWrapAround) {
    addSix();
    data::Dataset& costs = dm().TbCost();
    EXPECT_EQ(StepCostSearch(*found, costs), 0); // before any search
    SearchCosts(*found, criteria({{search_row::Customer, "Петр"}, {search_row::Area, "1000-5000"}}));
    const auto current = [&] { return costs.value("ID_Cost").toLongLong(); };
    EXPECT_EQ(StepCostSearch(*found, costs), 3);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(StepCostSearch(*found, costs), 1);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(StepCostSearch(*found, costs), 3);
    EXPECT_EQ(current(), 3);

    // An estimate the list does not show (deleted since the search) is stepped over, the list's
    // current estimate staying where it is.
    costs.locate("ID_Cost", 1);
    // Estimate 1 is removed from the list, and the list is moved to 6 before stepping.
    costs.remove();
    costs.locate("ID_Cost", 6);
    // The step still returns key 1, but the list cannot locate it, so its current row stays on 6.
    EXPECT_EQ(StepCostSearch(*found, costs), 1);
    EXPECT_EQ(current(), 6);
    EXPECT_EQ(StepCostSearch(*found, costs), 3);
    EXPECT_EQ(current(), 3);

    // An empty result steps to nothing: 0 is returned and the current estimate remains 3.
    SearchCosts(*found, criteria({{search_row::Customer, "Шевченко"}}));
    EXPECT_EQ(StepCostSearch(*found, costs), 0);
    EXPECT_EQ(current(), 3);
}

} // namespace
