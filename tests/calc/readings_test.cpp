// Where the previous version's rules give a plainly wrong sum, the calculation
// reads them otherwise. Each case here is the worked example of the help topic
// "Відмінності розрахунку від попередньої версії" (share/help/velta.html,
// anchor CalcDiff) with the same numbers: change the page and the case
// together. Each case calculates the example, then puts into the lines what
// the previous version would have written there and runs the totals pass
// again, so the page's figure for the previous version is checked as well.

#include "calc_fixture.h"
#include "core/rounding.h"

using namespace velta::calc;
using namespace velta::calc::test;

namespace {

class Readings : public CalcFixture {
protected:
    // Catalogue section 10 with one price row, A = price for field works,
    // and the estimate's section 100 on it.
    void pricedSection(double price) {
        catSection(10);
        catRow(10, 1, price, 0);
        lnk(100, 10);
    }

    void setParam(int lnkId, int kind, double value, std::optional<int> typeKof = std::nullopt) {
        for (auto& p : section(lnkId).params)
            if (p.idTypeParameter == kind && p.idTypeKof == typeKof)
                p.pValue = value;
    }

    // The note line of section 100 on a kind.
    CostValue& noteLine(int kind) {
        for (auto& v : section(100).values)
            if (v.idTypeValue == 1 && v.idTypeParameter == kind)
                return v;
        throw std::logic_error("no note line");
    }
};

// A remark with a coefficient of 0.5 on note 1, a coefficient on A; the
// section's price is 1000.
struct RemarkCase {
    const char* name;
    double noteKof;
    std::optional<double> usersKof; // a variable note, with what the user typed
    const char* formula;
    double sum;
    // As the previous version writes the note line.
    const char* oldFormula;
    double oldKof;
    double oldSum;
};

void PrintTo(const RemarkCase& c, std::ostream* os) {
    *os << c.name;
}

class RemarkReadings : public Readings, public ::testing::WithParamInterface<RemarkCase> {};

TEST_P(RemarkReadings, RemarkScalesTheCoefficientInsideTheFormula) {
    const RemarkCase& c = GetParam();
    pricedSection(1000);
    ServiceNote note = makeNote(1, 10, 1, kCount, 1, c.noteKof);
    note.idTypeKof = c.usersKof ? 1 : 0;
    cat.addNote(note);
    ServiceNote remark = makeNote(2, 10, 2, kPlots, 4, 0.5);
    remark.idNumber = 1;
    remark.idTypeValue[0] = 8; // holds for two plots and more
    remark.valueFrom[0] = 2;
    cat.addNote(remark);
    CreateSectionParameters(est, cat);
    setParam(100, kPlots, 2);
    if (c.usersKof)
        setParam(100, kCount, *c.usersKof, 1);

    Calculate(est, ctx());
    EXPECT_EQ(noteLine(kCount).formula, QString::fromUtf8(c.formula));
    EXPECT_EQ(noteLine(kCount).kof, 0);
    EXPECT_DOUBLE_EQ(*section(100).sumField, c.sum);

    noteLine(kCount).formula = QString::fromUtf8(c.oldFormula);
    noteLine(kCount).kof = c.oldKof;
    CalculateTotals(est, ctx());
    EXPECT_DOUBLE_EQ(*section(100).sumField, c.oldSum);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemarkReadings,
    ::testing::Values(
        // The user's 1.5 is the coefficient the remark reduces: 1 + 0.5 * 0.5.
        // The previous version reduced the catalogue's 1.2 instead, kept the
        // user's 1.5 whole, and added the reduced 1.1 as hryvnias.
        RemarkCase{"variableNote", 1.2, 1.5, "1+0.5*0.5", 1250, "1+0.2*0.5", 1.5, 1501.10},
        // 0.8 - 1 is -0.19999999999999996 in binary; cut toward zero it was -0.199.
        RemarkCase{"negativeExcess", 0.8, std::nullopt, "1+-0.2*0.5", 900, "1+-0.199*0.5", 0, 900.50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviousVersionRounding, CutANegativeExcessTowardZero) {
    EXPECT_DOUBLE_EQ(velta::core::RoundHalfUp(0.8 - 1, -3), -0.199);
}

// 100 a hectare, 12 ha, and a variable note of 1.2 on A for 10 ha and more.
// The note is numbered 5, so its coefficient value (number 15) stands above
// the area (list row 20) among the section's parameters. The previous version
// took the first value of the kind as the area: 1.2 ha.
TEST_F(Readings, CoefficientValueIsNeverTheQuantity) {
    catSection(10);
    catParam(10, 1, kArea, 4, 1, 20);
    catRow(10, 1, 100, 0);
    ServiceNote note = makeNote(5, 10, 5, kArea, 1, 1.2);
    note.idTypeKof = 1;
    note.idTypeValue[0] = 8;
    note.valueFrom[0] = 10;
    cat.addNote(note);
    lnk(100, 10);
    CreateSectionParameters(est, cat);
    setParam(100, kArea, 12);
    ASSERT_EQ(section(100).params.size(), 2u);
    ASSERT_EQ(section(100).params[0].idTypeKof, 1);

    Calculate(est, ctx());
    EXPECT_EQ(lines(100)[0].paramA, 12);
    EXPECT_EQ(noteLine(kArea).kof, 1.2);
    EXPECT_DOUBLE_EQ(*section(100).sumField, 1440);

    section(100).values[0].paramA = 1.2;
    CalculateTotals(est, ctx());
    EXPECT_DOUBLE_EQ(*section(100).sumField, 144);
}

// A priced section of 1000 and the general provisions with a variable note of
// 1.05 on the estimate's sum. The previous version wrote the sum, 1000, over
// the user's coefficient as well, and the second pass took it as the note's
// coefficient: 1000 + 999 * 1000.
TEST_F(Readings, CoefficientValueIsNeverOverwrittenBySum) {
    pricedSection(1000);
    catSection(90, 1, std::nullopt, 90);
    catParam(90, 2, kSumAll, 4, 0, 1);
    ServiceNote note = makeNote(9, 90, 1, kSumAll, 0, 1.05);
    note.idTypeKof = 1;
    cat.addNote(note);
    lnk(900, 90, 99, 1);

    EXPECT_EQ(Calculate(est, ctx()), 2);
    EXPECT_EQ(findParam(900, kSumAll)->pValue, 1000);
    EXPECT_EQ(findParam(900, kSumAll, 1)->pValue, 1.05);
    ASSERT_EQ(section(900).values.size(), 1u);
    EXPECT_DOUBLE_EQ(*section(900).values[0].sumValue, 50);
    EXPECT_DOUBLE_EQ(*est.cost.sumFull, 1050);

    section(900).values[0].kof = 1000;
    CalculateTotals(est, ctx());
    EXPECT_DOUBLE_EQ(*est.cost.sumFull, 1000000);
}

// A note on A whose formula is its coefficient, over the area n; the section's
// price is 1000. The previous version's formula is not one the evaluator
// accepts: the calculation stopped with a formula error.
struct FormulaCase {
    const char* name;
    const char* formula;
    double area;
    const char* filledIn;
    double sum;
    const char* oldFilledIn;
};

void PrintTo(const FormulaCase& c, std::ostream* os) {
    *os << c.name;
}

class FormulaReadings : public Readings, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(FormulaReadings, FormulaIsFilledInAndEvaluated) {
    const FormulaCase& c = GetParam();
    pricedSection(1000);
    ServiceNote note = makeNote(1, 10, 1, kArea, 1, 0);
    note.formula = QString::fromUtf8(c.formula);
    cat.addNote(note);
    CreateSectionParameters(est, cat);
    setParam(100, kArea, c.area);

    Calculate(est, ctx());
    EXPECT_EQ(noteLine(kArea).formula, QString::fromUtf8(c.filledIn));
    EXPECT_DOUBLE_EQ(*section(100).sumField, c.sum);

    noteLine(kArea).formula = QString::fromUtf8(c.oldFilledIn);
    EXPECT_THROW(CalculateTotals(est, ctx()), CalcError);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulaReadings,
                         ::testing::Values(
                             // Only the n that stands alone is the area; the previous version
                             // replaced the n of Trunc as well.
                             FormulaCase{"lettersOfFunctionNames", "1+0.05*Trunc(n/10)", 25,
                                         "1+0.05*Trunc(25/10)", 1100, "1+0.05*Tru25c(25/10)"},
                             // The comma of 1,5 is a decimal one, the comma between the arguments
                             // stays; the previous version made both full stops.
                             FormulaCase{"argumentCommas", "Min(1+n/100, 1,5)", 20, "Min(1+20/100, 1.5)",
                                         1200, "Min(1+20/100. 1.5)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The page's advice: a comma between two whole numbers reads as a decimal one,
// so two whole arguments are written with a blank after the comma.
TEST(FormulaReadingsAdvice, WholeArgumentsNeedABlankAfterTheComma) {
    const InMemoryCatalogue catalogue;
    const Evaluator evaluate = defaultEvaluator();
    const auto filledIn = [&](const char* formula) {
        ServiceNote note = makeNote(1, 10, 1, kArea, 1, 0);
        note.formula = QString::fromUtf8(formula);
        CostLnk section;
        WriteNoteLine(section, note, 1, 0, CostParam{}, NoteCondition{}, catalogue);
        return section.values.at(0).formula;
    };
    EXPECT_EQ(filledIn("Max(1, 2)"), QStringLiteral("Max(1, 2)"));
    EXPECT_DOUBLE_EQ(evaluate(filledIn("Max(1, 2)")), 2);
    EXPECT_EQ(filledIn("Max(1,2)"), QStringLiteral("Max(1.2)"));
    EXPECT_ANY_THROW(evaluate(filledIn("Max(1,2)")));
}

} // namespace
