// The Calculate command end to end on the in-memory model: general
// provisions, the second pass for sum parameters, and a failed command that
// leaves the stored estimate as it was.

#include "calc/estimate_store.h"
#include "calc_fixture.h"
#include "core/settings.h"

using namespace velta::calc;
using namespace velta::calc::test;

namespace {

// A topographic survey priced per hectare at 197 with four reducing and
// raising coefficients on A (0.8 correction, 1.5 built-up, 0.5 partial,
// 1.2 winter), and the collection's general provisions: one percent of the
// estimate sum by a formula over a sum parameter, and an index of 1.32.
class Command : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        catSection(10);
        catParam(10, 1, kArea, 4, 1, 1);
        catRow(10, 1, 197, 0);
        int id = 1;
        for (auto [kind, kof] : {std::pair(kCount, 0.8), {kPlots, 1.5}, {kLength, 0.5}, {kPoints, 1.2}}) {
            cat.addNote(makeNote(id, 10, id, kind, 1, kof));
            ++id;
        }
        catSection(90, 1, std::nullopt, 90);
        ServiceList general = *cat.section(90);
        general.name = QStringLiteral("Загальні положення");
        cat.addSection(general);
        catParam(90, 2, kSumAll, 4, 0, 1);
        ServiceNote percent = makeNote(9, 90, 1, kSumAll, 0, 1);
        percent.formula = QStringLiteral("n*0.01");
        cat.addNote(percent);
        cat.addIndexCoefficient(
            {5, 1, 1, QStringLiteral("Індекс ПВР"), QStringLiteral("Лист Мінрегіону"), 1.32, {}, {}});
        lnk(100, 10);
        param(100, 1, kArea, 12, 1);
        settings.autoAppend = true;
        settings.index = true;
        settings.vat = true;
        settings.vatPercent = 20;
    }

    const CostLnk* general() {
        for (const auto& s : est.sections)
            if (s.idServiceList == 90)
                return &s;
        return nullptr;
    }
};

TEST_F(Command, GeneralProvisionsAndTheSecondPass) {
    EXPECT_EQ(Calculate(est, ctx()), 2);
    EXPECT_EQ(est.cost.fSumParam, QStringLiteral("T"));

    const CostLnk& priced = section(100);
    EXPECT_DOUBLE_EQ(*priced.sumField, 1702.08); // 197 * 12 * 0.8 * 1.5 * 0.5 * 1.2
    EXPECT_EQ(priced.calculation, QStringLiteral("197*12*0,8*1,5*0,5*1,2"));

    const CostLnk* g = general();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->number, 99);
    EXPECT_EQ(g->type(), 1);
    EXPECT_EQ(g->name, QStringLiteral("Загальні положення"));
    EXPECT_TRUE(g->state.isNew);
    // The formula saw this run's sum: the second pass filled it in.
    ASSERT_EQ(g->values.size(), 2u);
    // The fraction of 1702.08 is not short in binary, so the pattern writes it out.
    EXPECT_EQ(g->values[0].formula, QStringLiteral("1702.080000*0.01"));
    EXPECT_DOUBLE_EQ(*g->values[0].sumValue, 17.0208);
    EXPECT_EQ(g->values[0].calculation, QStringLiteral("1702,08*1702.080000*0.01+17,02"));
    EXPECT_EQ(g->values[1].idServiceKof, 5);
    EXPECT_DOUBLE_EQ(*g->values[1].sumValue, 550.11); // 0.32 * 1719.1008
    EXPECT_DOUBLE_EQ(*est.collections[0].summ, 2269.2108);
    EXPECT_DOUBLE_EQ(*est.cost.pdv, 453.84);
    EXPECT_DOUBLE_EQ(*est.cost.sumFull, 2723.0508);

    // A later run adds no second general-provisions section.
    const auto count = est.sections.size();
    EXPECT_EQ(Calculate(est, ctx()), 2);
    EXPECT_EQ(est.sections.size(), count);
    EXPECT_DOUBLE_EQ(*est.cost.sumFull, 2723.0508);
}

TEST_F(Command, WithoutAutoAppendNoSectionAndNoIndexLines) {
    settings.autoAppend = false;
    EXPECT_EQ(Calculate(est, ctx()), 1);
    EXPECT_EQ(general(), nullptr);
    // An empty flag already reads as "not set": nothing to store.
    EXPECT_TRUE(est.cost.fSumParam.isEmpty());
    EXPECT_DOUBLE_EQ(*est.collections[0].summ, 1702.08);
    EXPECT_DOUBLE_EQ(*est.cost.sumFull, 2042.5); // 1702.08 + 340.42 VAT
}

TEST_F(Command, StaleSumFlagRunsOnceAndIsCleared) {
    settings.autoAppend = false;
    est.cost.fSumParam = QStringLiteral("T");
    EXPECT_EQ(Calculate(est, ctx()), 1);
    EXPECT_EQ(est.cost.fSumParam, QStringLiteral("F"));
    EXPECT_TRUE(est.cost.dirty);
}

TEST_F(Command, FailedCommandLeavesTheStoredEstimateAsItWas) {
    InMemoryEstimateStore store;
    const int id = store.put(est);
    const Estimate before = *store.find(id);
    eval = [](const QString& f) -> double { throw std::runtime_error("bad formula " + f.toStdString()); };
    EXPECT_THROW(CalculateStored(store, id, ctx()), CalcError);
    EXPECT_EQ(store.saves(), 0);
    const Estimate& after = *store.find(id);
    EXPECT_EQ(after.sections.size(), before.sections.size());
    EXPECT_EQ(after.sections[0].params.size(), before.sections[0].params.size());
    EXPECT_TRUE(after.sections[0].values.empty());
    EXPECT_EQ(after.cost.fSumParam, before.cost.fSumParam);
    EXPECT_FALSE(after.cost.sumFull.has_value());
}

TEST_F(Command, StoredCommandSavesKeysAndNothingWithoutAnEstimate) {
    InMemoryEstimateStore store;
    const int id = store.put(est);
    EXPECT_FALSE(CalculateStored(store, std::nullopt, ctx()));
    EXPECT_FALSE(CalculateStored(store, id + 1000, ctx()));
    EXPECT_EQ(store.saves(), 0);
    ASSERT_TRUE(CalculateStored(store, id, ctx()));
    EXPECT_EQ(store.saves(), 1);
    const Estimate& e = *store.find(id);
    EXPECT_DOUBLE_EQ(*e.cost.sumFull, 2723.0508);
    for (const auto& s : e.sections) {
        EXPECT_GT(s.idCostLnk, 0);
        EXPECT_FALSE(s.state.isNew);
        for (const auto& p : s.params)
            EXPECT_GT(p.idCostParam, 0);
        for (const auto& v : s.values)
            EXPECT_GT(v.idCostValue, 0);
    }
}

// A quantity on a parameter-list row (QA, default 3) and a variable note of
// 1.2 on A on the same kind that holds while the quantity is at least 2; the
// user has typed 1.35 as the note's coefficient. The list row's number moves
// the note's coefficient value (number 1 + 10) before or after the quantity,
// and an estimate stored by an earlier version may hold the coefficient value
// under the smaller key. None of it may change the money: the price takes the
// quantity, the condition reads the quantity, the line takes the user's 1.35.
struct CoefficientOrderCase {
    const char* name;
    int listNumber;
    bool coefficientStoredFirst;
};

void PrintTo(const CoefficientOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class CoefficientValueOrder : public CalcFixture,
                              public ::testing::WithParamInterface<CoefficientOrderCase> {};

TEST_P(CoefficientValueOrder, PriceConditionAndOverrideReadTheirOwnValues) {
    const CoefficientOrderCase& c = GetParam();
    catSection(10);
    catParam(10, 1, kCount, 4, 3, c.listNumber);
    catRow(10, 1, 1000, 0);
    ServiceNote n = makeNote(1, 10, 1, kCount, 1, 1.2);
    n.idTypeKof = 1;
    n.idTypeValue[0] = 8; // >=
    n.valueFrom[0] = 2;
    cat.addNote(n);
    lnk(100, 10);
    if (c.coefficientStoredFirst) {
        CostParam coefficient;
        coefficient.idCostParam = 1;
        coefficient.idTypeParameter = kCount;
        coefficient.number = 11;
        coefficient.pValue = 1.35;
        coefficient.idTypeKof = 1;
        section(100).params.push_back(coefficient);
        param(100, 2, kCount, 3, c.listNumber);
        est.normalise();
    } else {
        CreateSectionParameters(est, cat);
        ASSERT_EQ(section(100).params.size(), 2u);
        for (CostParam& p : section(100).params)
            if (p.idTypeKof == 1)
                p.pValue = 1.35;
    }

    EXPECT_EQ(Calculate(est, ctx()), 1);

    ASSERT_EQ(section(100).params.size(), 2u);
    const auto l = lines(100);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].paramA, 3);
    EXPECT_EQ(l[1].idTypeCalc, 1);
    EXPECT_EQ(l[1].kof, 1.35);
    EXPECT_EQ(l[1].idTypeKof, 1);
    EXPECT_DOUBLE_EQ(*section(100).sumField, 4050);
    EXPECT_EQ(section(100).calculation, QStringLiteral("1000*3*1,35"));
    EXPECT_DOUBLE_EQ(*est.cost.sumFull, 4050);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoefficientValueOrder,
                         ::testing::Values(CoefficientOrderCase{"listRowFirst", 1, false},
                                           CoefficientOrderCase{"sameNumber", 11, false},
                                           CoefficientOrderCase{"noteNumberedLower", 15, false},
                                           CoefficientOrderCase{"noteNumberedLowerStoredFirst", 15, true},
                                           CoefficientOrderCase{"listRowFirstStoredLater", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A priced section whose parent is a plain (type-0) section and whose
// grandparent is a type-2 section with a note of 1.15 on A and B: the walk
// passes the plain parent, and the note's line, on level 2, prices the
// section. A section four levels below the type-2 section is out of reach.
TEST_F(CalcFixture, AncestorNoteTwoLevelsUpThroughAPlainParentPricesTheSection) {
    catSection(1, 2);
    catSection(2, 0, 1);
    catSection(3, 0, 2);
    catSection(4, 0, 3);
    catSection(5, 0, 4);
    for (int s : {3, 5}) {
        catParam(s, s, kArea, 6, 2.5, 1);
        catRow(s, s, 1000, 400);
    }
    ServiceNote note = makeNote(1, 1, 4, kCount, 0, 1.15);
    note.nameParameter = QStringLiteral("Кількість суміжників");
    note.nameTable = QStringLiteral("Заг. пол. п. 4");
    cat.addNote(note);
    lnk(100, 3);
    lnk(200, 5, 2);

    EXPECT_EQ(Calculate(est, ctx()), 1);

    const CostParam* carried = findParam(100, kCount);
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->number, 104);
    EXPECT_EQ(carried->idServiceList, 1);
    const auto l = lines(100);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1].idTypeValue, 2);
    EXPECT_EQ(l[1].idTypeCalc, 0);
    EXPECT_EQ(l[1].idTypeParameter, kCount);
    EXPECT_EQ(l[1].name, QStringLiteral("Заг. пол. п. 4"));
    EXPECT_EQ(l[1].kof, 1.15);
    EXPECT_EQ(l[1].description, QStringLiteral("Кав х (1,15)"));
    const CostLnk& s = section(100);
    EXPECT_DOUBLE_EQ(*s.sumField, 2875);   // 1000 * 2.5 * 1.15
    EXPECT_DOUBLE_EQ(*s.sumCameral, 1150); // 400 * 2.5 * 1.15
    EXPECT_DOUBLE_EQ(*s.sum, 4025);
    EXPECT_EQ(s.calculation, QStringLiteral("(1000*2,5 +400*2,5)*1,15"));

    // Four levels down: out of reach, priced without the note.
    EXPECT_EQ(findParam(200, kCount), nullptr);
    ASSERT_EQ(lines(200).size(), 1u);
    EXPECT_DOUBLE_EQ(*section(200).sum, 3500);
    EXPECT_DOUBLE_EQ(*est.collections[0].summ, 7525);
}

} // namespace

namespace {

TEST(CalcSettings, TakenFromTheIniSettings) {
    velta::core::Settings s;
    s.nds = true;
    s.percentNDS = QStringLiteral("20");
    s.edp = false;
    s.percentEDP = QStringLiteral("5,5");
    s.expertise = true;
    s.percentExpertise = QStringLiteral("3.5 %");
    s.minSumExpertise = QStringLiteral("");
    s.index = false;
    s.autoGeneralProvisions = true;
    const CalcSettings c = CalcSettingsFrom(s);
    EXPECT_TRUE(c.vat);
    EXPECT_EQ(c.vatPercent, 20);
    EXPECT_FALSE(c.singleTax);
    EXPECT_EQ(c.singleTaxPercent, 5.5);
    EXPECT_TRUE(c.expertise);
    EXPECT_EQ(c.expertisePercent, 3.5);
    EXPECT_EQ(c.expertiseMinSum, 0);
    EXPECT_FALSE(c.index);
    EXPECT_TRUE(c.autoAppend);
}

} // namespace
