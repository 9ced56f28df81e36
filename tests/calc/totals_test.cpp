// The totals pass: section sums and their texts, percentage sections
// compounding on the collection's totals, and the estimate's taxes.

#include "calc_fixture.h"

using namespace velta::calc;
using namespace velta::calc::test;

namespace {

// Builds a price line (level 0) with prices A and B, their quantities and man-days per unit of
// quantity. Kof 1 leaves the priced amounts unscaled, so the tests can add coefficients through
// separate note lines.
CostValue priceLine(double a, double paramA, double b = 0, double paramB = 1, double daysA = 0,
                    double daysB = 0) {
    CostValue v;
    v.idTypeValue = 0;
    v.a = a;
    v.b = b;
    v.paramA = paramA;
    v.paramB = paramB;
    v.daysA = daysA;
    v.daysB = daysB;
    v.kof = 1;
    return v;
}

// Builds a note line. Level goes to idTypeValue (1 for a section's own notes) and the kind goes to
// idTypeParameter. typeCalc picks what the line acts on: in these tests 0 acts on A and B, 1 on A,
// 2 on B, 3 adds an amount, 5 takes a share of field works and 7 charges per man-day.
CostValue noteLine(int typeCalc, double kof, const QString& formula = {}, int kind = 0, int level = 1) {
    CostValue v;
    v.idTypeValue = level;
    v.idTypeCalc = typeCalc;
    v.idTypeParameter = kind;
    v.kof = kof;
    v.formula = formula;
    return v;
}

// Every test starts from catalogue section 10 and estimate section 100 linked to it. run()
// recalculates the whole estimate in place, so a test may change lines and call run() again.
class Totals : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        catSection(10);
        lnk(100, 10);
    }
    // Copies catalogue section `section`, overwrites its four share percentages and adds it back
    // for the next run. pf/pc split the A part between field and office, and pf2/pc2 split the B
    // part.
    void shares(int section, double pf, double pc, double pf2, double pc2) {
        ServiceList s = *cat.section(section);
        s.perField = pf;
        s.perCameral = pc;
        s.perField2 = pf2;
        s.perCameral2 = pc2;
        cat.addSection(s);
    }
    void run() { CalculateTotals(est, ctx()); }
};

// A typeCalc 0 coefficient scales both parts: A = 1000*2.5*1.2 = 3000 and B = 400*2.5*1.2 = 1200,
// giving a total of 4200. Texts use the decimal comma. With no man-days, daysA stays empty and
// kofDaysA is 0. With VAT off, pdv stays empty and sumFull equals the collection total.
TEST_F(Totals, PricedSectionWithACoefficientOnAAndB) {
    section(100).values = {priceLine(1000, 2.5, 400, 2.5), noteLine(0, 1.2, {}, kCount)};
    run();
    const CostLnk& s = section(100);
    EXPECT_EQ(s.sumField, 3000);
    EXPECT_EQ(s.sumCameral, 1200);
    EXPECT_EQ(s.sum, 4200);
    EXPECT_EQ(s.calculation, QStringLiteral("(1000*2,5 +400*2,5)*1,2"));
    EXPECT_EQ(s.values[0].description, QStringLiteral("А = 1000*2,5; В = 400*2,5"));
    EXPECT_EQ(s.values[1].description, QStringLiteral("Кав х (1,2)"));
    EXPECT_FALSE(s.values[0].sumValue.has_value());
    EXPECT_FALSE(s.daysA.has_value());
    EXPECT_EQ(s.kofDaysA, 0);
    EXPECT_EQ(est.collections[0].summ, 4200);
    EXPECT_EQ(est.cost.sumFull, 4200);
    EXPECT_FALSE(est.cost.pdv.has_value());
}

TEST_F(Totals, SharesSplitAAndBBetweenFieldAndOffice) {
    // Shares 70/30 on A and 100/0 on B. A = 3000 splits into 2100 field and 900 office. B = 1200
    // goes wholly to field, so field is 2100 + 1200 = 3300 and office is 900.
    shares(10, 70, 30, 100, 0);
    section(100).values = {priceLine(1000, 2.5, 400, 2.5), noteLine(0, 1.2)};
    run();
    EXPECT_EQ(section(100).sumField, 3300);
    EXPECT_EQ(section(100).sumCameral, 900);
    // Shares are whole percents: 69.5 goes to the even 70, 30.5 to 30.
    shares(10, 69.5, 30.5, 100, 0);
    run();
    EXPECT_EQ(section(100).sumField, 3300);
    EXPECT_EQ(section(100).sumCameral, 900);
}

// An added amount (typeCalc 3) joins field works while A has a price: 1000 + 150 = 1150. With A at
// 0 it joins office instead: 400 + 150 = 550, and the text drops the parentheses around the price
// part.
TEST_F(Totals, AddedAmountsGoToFieldWorksWhenThereIsAnAPrice) {
    section(100).values = {priceLine(1000, 1, 400, 1), noteLine(3, 150)};
    run();
    EXPECT_EQ(section(100).sumField, 1150);
    EXPECT_EQ(section(100).sumCameral, 400);
    EXPECT_EQ(section(100).calculation, QStringLiteral("(1000*1 +400*1)+150"));
    EXPECT_EQ(section(100).values[1].description, QStringLiteral("Ц + (150)"));
    section(100).values = {priceLine(0, 1, 400, 1), noteLine(3, 150)};
    run();
    EXPECT_EQ(section(100).sumField, 0);
    EXPECT_EQ(section(100).sumCameral, 550);
    EXPECT_EQ(section(100).calculation, QStringLiteral("400*1+150"));
}

// typeCalc 1 scales only A and typeCalc 2 only B. Here both coefficients are 1, so the sums are
// the bare products rounded to kopecks: 0.5*4.69 gives 2.35 and 1.15*3 gives 3.45.
TEST_F(Totals, CoefficientsOnAOrBAndKopecksRoundedHalfUp) {
    // 0.5 * 4.69 is 2.3449999999999998 in binary and still gives 2.35.
    section(100).values = {priceLine(0.5, 4.69, 1.15, 3), noteLine(1, 1), noteLine(2, 1)};
    run();
    EXPECT_DOUBLE_EQ(*section(100).sumField, 2.35);
    EXPECT_DOUBLE_EQ(*section(100).sumCameral, 3.45);
    EXPECT_EQ(section(100).calculation, QStringLiteral("(0,5*4,69*1 +1,15*3*1)"));
    EXPECT_EQ(section(100).values[1].description, QStringLiteral("Ка х (1)"));
    EXPECT_EQ(section(100).values[2].description, QStringLiteral("Кв х (1)"));
}

// Man-days are daysA times the A quantity: 2*3 = 6. kofDaysA is the field sum per man-day, 3000 /
// 6 = 500. B has no man-days, so daysB stays empty and kofDaysB stays 0.
TEST_F(Totals, ManDaysFromThePriceLine) {
    section(100).values = {priceLine(1000, 3, 400, 1, 2, 0)};
    run();
    EXPECT_EQ(section(100).kofDaysA, 500);
    EXPECT_EQ(section(100).daysA, 6);
    EXPECT_EQ(section(100).kofDaysB, 0);
    EXPECT_FALSE(section(100).daysB.has_value());
}

TEST_F(Totals, FormulaLinesWithAndWithoutKof) {
    // Kof 1.1 and a formula worth 50 on A and B: both coefficients times
    // 1.1, and 50 added once for A and once for B.
    section(100).values = {priceLine(1000, 2.5, 400, 2.5), noteLine(0, 1.1, QStringLiteral("25*2"))};
    run();
    // Both added 50s land in field works because A is priced: 2500*1.1 + 50 + 50 = 2850. Office
    // gets only its coefficient: 1000*1.1 = 1100.
    EXPECT_EQ(section(100).sumField, 2850);
    EXPECT_EQ(section(100).sumCameral, 1100);
    EXPECT_EQ(section(100).calculation, QStringLiteral("(1000*2,5 +400*2,5)(*1,1+25*2)"));
    EXPECT_EQ(section(100).values[1].description, QStringLiteral("Кав х 1,1 + (25*2)"));
    // Kof 0: the formula is the coefficient.
    section(100).values = {priceLine(1000, 1), noteLine(1, 0, QStringLiteral("1+0.2*0.5"))};
    run();
    // The formula evaluates to 1.1, so field is 1000*1.1 = 1100. Its text keeps the formula's full
    // stops, unlike numbers formatted by the calculation itself.
    EXPECT_EQ(section(100).sumField, 1100);
    EXPECT_EQ(section(100).calculation, QStringLiteral("1000*1*(1+0.2*0.5)"));
    EXPECT_EQ(section(100).values[1].description, QStringLiteral("Ка х (1+0.2*0.5)"));
}

// A formula the evaluator rejects ends the run with a CalcError whose message quotes the formula
// and names the section.
TEST_F(Totals, FormulaErrorNamesFormulaAndSection) {
    section(100).values = {priceLine(1000, 1), noteLine(1, 0, QStringLiteral("1+*m"))};
    try {
        run();
        FAIL() << "no error";
    } catch (const CalcError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("1+*m"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Розділ 10"))) << e.message().toStdString();
    }
    // Replacing the fixture's evaluator with one that returns NaN shows that a non-number result
    // also stops the run, not only a parse failure.
    eval = [](const QString&) { return std::nan(""); };
    EXPECT_THROW(run(), CalcError);
}

TEST_F(Totals, TextsAreCutToTheirColumns) {
    // A formula of 99 characters: the line text grows past 100 and the
    // section text past 250 after three such lines.
    QString formula = QStringLiteral("1");
    // Appends "+0" to "1" until the string reaches 99 characters; the formula still evaluates to
    // 1.
    while (formula.size() < 99)
        formula += QStringLiteral("+0");
    section(100).values = {priceLine(1000, 1)};
    for (int i = 0; i < 3; ++i)
        section(100).values.push_back(noteLine(1, 1.1, formula));
    run();
    const QString line = QStringLiteral("Ка х 1,1 + (") + formula + QLatin1Char(')');
    EXPECT_EQ(section(100).values[1].description, line.left(100));
    EXPECT_EQ(section(100).calculation.size(), 250);
    // Each of the three note lines wraps the text so far in another pair of parentheses, so the
    // cut text begins with three opening parentheses.
    EXPECT_TRUE(section(100).calculation.startsWith(QStringLiteral("(((1000*1*1,1+1+0")));
    EXPECT_DOUBLE_EQ(*section(100).sumField, 1334.0); // 1000 * 1.1^3 + 3
}

// Adds catalogue section 90 and estimate section 900 to the Totals setup. The lines of section 900
// compound on the priced totals of the collection instead of carrying prices of their own.
class Percentage : public Totals {
protected:
    void SetUp() override {
        Totals::SetUp();
        catSection(90, 1, std::nullopt, 90);
        lnk(900, 90, 99, 1);
        // Field 7000 with 10 man-days (700 a day), office 3000.
        section(100).values = {priceLine(7000, 1, 3000, 1, 10)};
    }
};

// An index line adds what the coefficient raises the priced total by: 10000*1.2 - 10000 = 2000.
// That amount splits like the priced sums, 1400 field and 600 office (7000:3000), and the
// collection grows to 12000.
TEST_F(Percentage, IndexLineRaisesTheCollection) {
    CostValue index = noteLine(0, 1.2);
    index.idServiceKof = 5;
    section(900).values = {index};
    run();
    const CostValue& l = section(900).values[0];
    EXPECT_EQ(l.sumValue, 2000);
    EXPECT_EQ(l.calculation, QStringLiteral("10000*1,2"));
    EXPECT_EQ(section(900).sumField, 1400);
    EXPECT_EQ(section(900).sumCameral, 600);
    EXPECT_EQ(section(900).sum, 2000);
    EXPECT_EQ(section(900).kof, 1.2);
    EXPECT_EQ(est.collections[0].summ, 12000);
}

// typeCalc 5 adds a share of field works: 7000*0.1 = 700, all to field. The text shows the running
// total before the line, then the share.
TEST_F(Percentage, ShareOfFieldWorks) {
    section(900).values = {noteLine(5, 0.1, {}, kCount)};
    run();
    const CostValue& l = section(900).values[0];
    EXPECT_EQ(l.sumValue, 700);
    EXPECT_EQ(l.calculation, QStringLiteral("10000+7000*0,1"));
    EXPECT_EQ(l.description, QStringLiteral("Кількість суміжників"));
    EXPECT_EQ(section(900).sumField, 700);
    EXPECT_EQ(est.collections[0].summ, 10700);
}

// Each line works on the running total left by the previous line. 10000*1.1 adds 1000, and
// 11000*1.05 adds 550. The share of field works then uses the raised field total 7000*1.1*1.05 =
// 8085, so 808.5 is added. Last, 10 man-days at 50 add 500.
TEST_F(Percentage, LinesOfCodes0357CompoundInOrder) {
    section(900).values = {noteLine(0, 1.1, {}, kCount), noteLine(3, 1.05, {}, kPlots),
                           noteLine(5, 0.1, {}, kLength), noteLine(7, 50, {}, kAmount)};
    run();
    struct Expect {
        double sum;
        QString text;
    };
    const Expect expected[] = {
        {1000, QStringLiteral("10000*1,1")},
        {550, QStringLiteral("11000*1,05")},
        {808.5, QStringLiteral("11550+8085*0,1")},
        {500, QStringLiteral("12358,5+10*50")},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(*section(900).values[i].sumValue, expected[i].sum);
        EXPECT_EQ(section(900).values[i].calculation, expected[i].text);
    }
    // Field gathers 700 + 385 (the 70% parts of 1000 and 550), then 808.5 and 500, for 2393.5.
    // Office gathers 300 + 165 = 465. kof is the product of the multiplying coefficients, 1.1*1.05
    // = 1.155.
    EXPECT_DOUBLE_EQ(*section(900).sumField, 2393.5);
    EXPECT_DOUBLE_EQ(*section(900).sumCameral, 465);
    EXPECT_DOUBLE_EQ(*section(900).kof, 1.155);
    EXPECT_DOUBLE_EQ(*section(900).kofA, 1.155);
    EXPECT_DOUBLE_EQ(*est.collections[0].summ, 12858.5);
}

// A typeCalc 1 coefficient raises field only: 7000*1.1 adds 700. A typeCalc 2 coefficient then
// raises office on the new running total 7700: 3000*1.5 adds 1500. The user's amount of 250 joins
// office, so office is 1500 + 250 = 1750. kof is 1.1*1.5 and keeps kofA and kofB apart.
TEST_F(Percentage, CoefficientsOnOnePartAndTheUsersAmount) {
    CostValue amount = noteLine(3, 250, {}, kAmount);
    amount.idTypeKof = 1;
    section(900).values = {noteLine(1, 1.1), noteLine(2, 1.5), amount};
    run();
    const auto& v = section(900).values;
    EXPECT_EQ(v[0].sumValue, 700);
    EXPECT_EQ(v[0].calculation, QStringLiteral("3000+7000*1,1"));
    EXPECT_EQ(v[1].sumValue, 1500);
    EXPECT_EQ(v[1].calculation, QStringLiteral("7700+3000*1,5"));
    EXPECT_EQ(v[2].sumValue, 250);
    EXPECT_EQ(v[2].calculation, QStringLiteral("12200+250 грн"));
    EXPECT_EQ(section(900).sumField, 700);
    EXPECT_EQ(section(900).sumCameral, 1750);
    EXPECT_DOUBLE_EQ(*section(900).kof, 1.65);
    EXPECT_EQ(section(900).kofA, 1.1);
    EXPECT_EQ(section(900).kofB, 1.5);
}

// The run writes the priced totals into sum-kind parameters and marks them dirty: 10000 for the
// whole sum and 7000 for field works. A count parameter keeps its own value and stays clean.
TEST_F(Percentage, SumParametersTakeThePricedTotals) {
    param(900, 1, kSumAll, 0, 1);
    param(900, 2, kSumField, 0, 2);
    param(900, 3, kCount, 4, 3);
    run();
    EXPECT_EQ(findParam(900, kSumAll)->pValue, 10000);
    EXPECT_EQ(findParam(900, kSumField)->pValue, 7000);
    EXPECT_TRUE(findParam(900, kSumAll)->state.dirty);
    EXPECT_EQ(findParam(900, kCount)->pValue, 4);
    EXPECT_FALSE(findParam(900, kCount)->state.dirty);

    // The coefficient value of a variable note on a sum kind holds the
    // user's coefficient: a sum written over it would become the note's Kof.
    param(900, 4, kSumAll, 1.05, 11);
    section(900).params.back().idTypeKof = 1;
    section(900).params.back().state.dirty = false;
    run();
    EXPECT_EQ(findParam(900, kSumAll)->pValue, 10000);
    EXPECT_EQ(findParam(900, kSumAll, 1)->pValue, 1.05);
    EXPECT_FALSE(findParam(900, kSumAll, 1)->state.dirty);
}

// A section of catalogue type 2 keeps the sum stored in it (77), and its price line is not added
// to the collection total.
TEST_F(Percentage, TypeTwoSectionsTakeNoPart) {
    catSection(20, 2);
    lnk(200, 20, 3, 2);
    section(200).values = {priceLine(5000, 1)};
    section(200).sum = 77;
    run();
    EXPECT_EQ(section(200).sum, 77);
    EXPECT_EQ(est.collections[0].summ, 10000);
}

// A sum that is not a number, or more than a double column holds to the
// kopeck, stops the calculation with the place and the value in the message.
TEST_F(Percentage, ASumThatCannotBeStoredStopsTheCalculation) {
    // Each case pushes one figure past what can be stored. 7000*1e300 is finite but too large, and
    // two such coefficients reach inf. 1e308*10 overflows to inf, and inf times a 0% share gives
    // nan. A 1e12 index coefficient yields 1e16 - 1e4. Two sections of 7e13 each make a 1.4e14
    // collection. An 8e13 total with 20% VAT makes 9.6e13.
    constexpr double huge = 1e300;
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* place;
        const char* value;
    } cases[] = {
        {"hugeCoefficient", [this] { section(100).values.push_back(noteLine(1, huge)); },
         "Розділ «Розділ 10»: Sum_Field = 7e+303", "більше"},
        {"coefficientsOverflow",
         [this] {
             section(100).values.push_back(noteLine(1, huge));
             section(100).values.push_back(noteLine(1, huge));
         },
         "Розділ «Розділ 10»: Sum_Field = inf", "не число"},
        {"priceOverflows", [this] { section(100).values = {priceLine(1e308, 10)}; },
         "Розділ «Розділ 10»: Sum_Field = inf", "не число"},
        {"infinityTimesAZeroShare",
         [this] {
             shares(10, 0, 100, 100, 0);
             section(100).values = {priceLine(1e308, 10)};
         },
         "Розділ «Розділ 10»: Sum_Field = nan", "не число"},
        {"percentageLine", [this] { section(900).values = {noteLine(0, 1e12)}; },
         "Розділ «Розділ 90»: SumValue = 9.99999999999e+15", "більше"},
        // Each section within bounds, their collection beyond them.
        {"collectionTotal",
         [this] {
             // The collection name contains "%1", and the message must carry it as written.
             est.collections[0].name = QStringLiteral("Збірник 5%1");
             section(100).values = {priceLine(7000, 1e10)};
             lnk(101, 10, 2);
             section(101).values = {priceLine(7000, 1e10)};
         },
         "Збірник «Збірник 5%1»: Summ = 140000000000000", "більше"},
        // The collection within them, its value-added tax beyond them.
        {"fullSum",
         [this] {
             settings.vat = true;
             settings.vatPercent = 20;
             section(100).values = {priceLine(8e13, 1)};
         },
         "Кошторис «12/2024»: Sum_Full = 96000000000000", "більше"},
    };
    // Every case clears the estimate, the catalogue and the settings and reruns SetUp, so lines
    // and settings from one case never reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        est = {};
        cat = {};
        settings = {};
        SetUp();
        c.arrange();
        try {
            run();
            ADD_FAILURE() << "calculated";
        } catch (const CalcError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.place))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.value))) << e.message().toStdString();
        }
    }
}

// One tax scenario: the priced total, the estimate's three flag texts, the three settings
// switches, and the expected VAT and full sum, each empty when none should be set.
struct TaxCase {
    const char* name;
    double total;
    QString fPDV, fEDP, fExpert;
    bool vat, single, expertise;
    std::optional<double> pdv, sumFull;
};

class Taxes : public Totals, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(Taxes, ExpertiseThenSingleTaxThenVat) {
    const TaxCase& c = GetParam();
    // The settings order is VAT on/off and 20%, single tax on/off and 10%, expertise on/off, 3%
    // and a minimum of 20, then two switches left off.
    settings = {c.vat, 20, c.single, 10, c.expertise, 3, 20, false, false};
    est.cost.fPDV = c.fPDV;
    est.cost.fEDP = c.fEDP;
    est.cost.fExpert = c.fExpert;
    // With a zero total, the section gets no price line, so the collection has nothing to sum.
    if (c.total > 0)
        section(100).values = {priceLine(c.total, 1)};
    run();
    EXPECT_EQ(est.cost.pdv, c.pdv);
    EXPECT_EQ(est.cost.sumFull, c.sumFull);
    // An estimate with no priced lines leaves the collection total empty, not 0.
    if (c.total == 0) {
        EXPECT_FALSE(est.collections[0].summ.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Taxes,
    ::testing::Values(
        // 3 % of 500 is 15, raised to the minimum 20; 10 % of 520; 20 % of 572.
        TaxCase{"minimumExpertise", 500, {}, {}, {}, true, true, true, 114.4, 686.4},
        TaxCase{"expertiseAboveMinimum", 1000, {}, {}, {}, true, true, true, 226.6, 1359.6},
        TaxCase{
            "flagSwitchesVatOff", 1000, QStringLiteral("F"), {}, {}, true, true, true, std::nullopt, 1133},
        TaxCase{"flagSwitchesVatOn", 1000, QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("F"),
                false, true, true, 200, 1200},
        TaxCase{"emptyFlagsFollowSettings", 1000, {}, {}, {}, false, false, false, std::nullopt, 1000},
        TaxCase{"zeroTotal", 0, {}, {}, {}, true, true, true, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
