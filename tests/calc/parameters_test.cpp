// Parameter set-up: which values a section gets, with which numbers, names
// and defaults, and that what exists is never touched.

#include "calc_fixture.h"

using namespace velta::calc;
using namespace velta::calc::test;

namespace {

// One section parameter reduced to the fields these tests compare; the defaulted operator==
// compares all six, so EXPECT_EQ on two vectors checks count, order and every field at once.
struct Row {
    int kind;
    int number;
    QString name;
    // pValue as rows() reads it: an empty value becomes -999, as in the ancestor test where the
    // notes set no default.
    double value;
    std::optional<int> typeKof;
    std::optional<int> serviceList;
    bool operator==(const Row&) const = default;
};

// Lets gtest print a Row in a failed comparison; an empty typeKof or serviceList prints as -1.
void PrintTo(const Row& r, std::ostream* os) {
    *os << "{kind " << r.kind << ", no " << r.number << ", " << r.name.toStdString() << ", " << r.value
        << ", kof " << (r.typeKof ? *r.typeKof : -1) << ", list " << (r.serviceList ? *r.serviceList : -1)
        << "}";
}

class Parameters : public CalcFixture {
protected:
    // Reads section lnkId's parameters in their stored order, since the expected vectors are
    // compared position by position.
    std::vector<Row> rows(int lnkId) {
        std::vector<Row> out;
        for (const auto& p : section(lnkId).params)
            out.push_back(
                {p.idTypeParameter, p.number, p.name, p.pValue.value_or(-999), p.idTypeKof, p.idServiceList});
        return out;
    }
};

// The expected numbers show each note's third argument (2, 5, 6, 7) becoming parameter number 12,
// 15, 16, 17, with the list's parameters first in their catalogue order: area 1, category 3, money
// skipped. n2's own default of 7 appears nowhere; for the plots kind it adds only its coefficient
// value 1.2 with typeKof 1.
TEST_F(Parameters, ParameterListAndNotesInTheirOrderOneOrdinaryValuePerKind) {
    catSection(10);
    catParam(10, 1, kArea, 9, 2.5, 1);
    catParam(10, 2, kMoney, 4, 100, 2); // money: the list never creates it
    catParam(10, 3, kCategory, 0, 1, 3);
    // Two notes on the plots kind: one ordinary value from the lower number;
    // the variable one adds its coefficient value beside it.
    ServiceNote n1 = makeEqualNote(1, 10, 2, kPlots, 1, 1.1, 2);
    n1.nameParameter = QStringLiteral("Кількість ділянок");
    n1.defaultValue[0] = 1;
    ServiceNote n2 = makeEqualNote(2, 10, 5, kPlots, 2, 1.2, 3);
    n2.nameParameter = QStringLiteral("Кількість ділянок (інша)");
    n2.defaultValue[0] = 7;
    n2.idTypeKof = 1;
    // A note on the money kind creates a value for it after all.
    ServiceNote n3 = makeEqualNote(3, 10, 6, kMoney, 3, 150, 0);
    n3.nameParameter = QStringLiteral("Вартість матеріалів");
    n3.defaultValue[0] = 40;
    // A note on a kind the list made already adds nothing; its second
    // parameter is created with the kind's name, its third is not in the
    // reference list and is skipped.
    ServiceNote n4 = makeEqualNote(4, 10, 7, kArea, 1, 1.5, 1);
    n4.countParameters = 2;
    // The row this creates takes its value 3 from defaultValue[1].
    n4.idTypeParameter[1] = kCount;
    n4.defaultValue[1] = 3;
    n4.idTypeParameter[2] = 999;
    for (const auto& n : {n1, n2, n3, n4})
        cat.addNote(n);
    lnk(100, 10);

    CreateSectionParameters(est, cat);

    const std::vector<Row> expected = {
        {kArea, 1, QStringLiteral("Параметр 1"), 2.5, std::nullopt, std::nullopt},
        {kCategory, 3, QStringLiteral("Параметр 2"), 1, std::nullopt, std::nullopt},
        {kPlots, 12, QStringLiteral("Кількість ділянок"), 1, std::nullopt, std::nullopt},
        {kPlots, 15, QStringLiteral("Значення - Кількість ділянок (інша)"), 1.2, 1, std::nullopt},
        {kMoney, 16, QStringLiteral("Вартість матеріалів"), 40, std::nullopt, std::nullopt},
        {kCount, 17, QStringLiteral("Кількість суміжників"), 3, std::nullopt, std::nullopt},
    };
    EXPECT_EQ(rows(100), expected);
}

// A variable note alone gives two rows of the same kind and number 13: the ordinary value from
// defaultValue[0], 2, then the coefficient value from the note's own coefficient, 1.2, marked with
// typeKof 1 and named with a prefix before the note's name.
TEST_F(Parameters, VariableNoteValueSitsAfterItsOrdinaryValueWithTheSameNumber) {
    catSection(10);
    ServiceNote n = makeNote(1, 10, 3, kCount, 0, 1.2);
    n.idTypeKof = 1;
    n.nameParameter = QStringLiteral("Кількість суміжників");
    n.defaultValue[0] = 2;
    cat.addNote(n);
    lnk(100, 10);
    CreateSectionParameters(est, cat);
    const std::vector<Row> expected = {
        {kCount, 13, QStringLiteral("Кількість суміжників"), 2, std::nullopt, std::nullopt},
        {kCount, 13, QStringLiteral("Значення - Кількість суміжників"), 1.2, 1, std::nullopt},
    };
    EXPECT_EQ(rows(100), expected);
}

TEST_F(Parameters, UserValuesSurviveAndADeletedOneComesBackWithItsDefault) {
    catSection(10);
    catParam(10, 1, kArea, 9, 2.5, 1);
    catParam(10, 2, kCategory, 0, 1, 2);
    lnk(100, 10);
    CreateSectionParameters(est, cat);
    section(100).params[0].pValue = 14;                         // typed by the user
    section(100).params.erase(section(100).params.begin() + 1); // deleted by the user
    // Clearing the state's first two members while keeping seq means any flag seen after the
    // second run was set by that run.
    for (auto& p : section(100).params)
        p.state = {false, false, p.state.seq};

    // The second run over the same catalogue keeps the typed 14 without marking it dirty and
    // recreates the deleted category row with its catalogue value 1, flagged isNew.
    CreateSectionParameters(est, cat);

    // Two rows: the existing area row is not duplicated.
    ASSERT_EQ(section(100).params.size(), 2u);
    EXPECT_EQ(section(100).params[0].pValue, 14);
    EXPECT_FALSE(section(100).params[0].state.dirty);
    EXPECT_EQ(section(100).params[1].idTypeParameter, kCategory);
    EXPECT_EQ(section(100).params[1].pValue, 1);
    EXPECT_TRUE(section(100).params[1].state.isNew);
}

// Section 4's ancestors are 3, 2 and 1, so both notes reach it; section 5's are 4, 3 and 2, so
// only the note on 3 does. The serviceList column records the catalogue section each note came
// from, and -999 shows neither note set a default value.
TEST_F(Parameters, AncestorNotesUpToThreeLevelsThroughParentsOfAnyKind) {
    // 1 (type 2) <- 2 (type 0) <- 3 (type 2) <- 4 (type 0) <- 5 (type 0)
    catSection(1, 2);
    catSection(2, 0, 1);
    catSection(3, 2, 2);
    catSection(4, 0, 3);
    catSection(5, 0, 4);
    ServiceNote top = makeEqualNote(1, 1, 4, kPlots, 1, 1.1, 2);
    top.nameParameter = QStringLiteral("Кількість ділянок");
    ServiceNote mid = makeEqualNote(2, 3, 2, kCount, 1, 1.3, 2);
    mid.nameParameter = QStringLiteral("Кількість суміжників");
    cat.addNote(top);
    cat.addNote(mid);
    lnk(100, 4);    // 3 is its parent, 1 three levels up through type-0 section 2
    lnk(200, 5, 2); // 3 two levels up through type-0 section 4; 1 four levels up, out of reach

    CreateSectionParameters(est, cat);

    const std::vector<Row> four = {
        {kCount, 102, QStringLiteral("Кількість суміжників"), -999, std::nullopt, 3},
        {kPlots, 104, QStringLiteral("Кількість ділянок"), -999, std::nullopt, 1},
    };
    const std::vector<Row> five = {
        {kCount, 102, QStringLiteral("Кількість суміжників"), -999, std::nullopt, 3},
    };
    EXPECT_EQ(rows(100), four);
    EXPECT_EQ(rows(200), five);
}

// Two ways a link finds nothing: 77 has parameter rows but no catSection, and link 200's idService
// is changed to 5 after lnk. Neither section gets any parameter.
TEST_F(Parameters, SectionWithoutCatalogueRowOrCollectionGetsNothing) {
    catParam(77, 1, kArea, 9, 2.5);
    lnk(100, 77); // no such catalogue section
    catSection(10);
    catParam(10, 2, kArea, 9, 2.5);
    lnk(200, 10);
    section(200).idService = 5; // collection gone from the catalogue
    CreateSectionParameters(est, cat);
    EXPECT_TRUE(section(100).params.empty());
    EXPECT_TRUE(section(200).params.empty());
}

// One header: each empty optional leaves that header field unset; expected lists kinds with their
// value after ApplyHeaderQuantities, and kinds not listed are not checked.
struct HeaderCase {
    const char* name;
    std::optional<double> area, perimeter;
    std::optional<int> objects, points;
    std::vector<std::pair<int, double>> expected; // kind, value after
};

class HeaderQuantities : public Parameters, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderQuantities, FillsTheValuesOfMatchingFormats) {
    const HeaderCase& c = GetParam();
    catSection(10);
    lnk(100, 10);
    // Section 100 gets one parameter of each kind, all at -1, so a value still at -1 afterwards
    // shows the kind was left alone.
    const int kinds[] = {kAreaSqM, kArea, kAreaTHa, kAreaMHa, kPerimM, kLength, kPlots, kPoints, kCount};
    int id = 1;
    for (int k : kinds) {
        param(100, id, k, -1, id);
        ++id;
    }
    est.cost.area = c.area;
    est.cost.perimetr = c.perimeter;
    est.cost.countObject = c.objects;
    est.cost.countPoint = c.points;

    ApplyHeaderQuantities(est, cat);

    for (auto [kind, value] : c.expected) {
        const CostParam* p = findParam(100, kind);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(*p->pValue, value) << "kind " << kind;
    }
    // Values of formats above 7 are stored again even when unchanged.
    EXPECT_TRUE(findParam(100, kAreaSqM)->state.dirty);
    // In every case the count kind stays at -1 and is not marked dirty.
    EXPECT_FALSE(findParam(100, kCount)->state.dirty);
    EXPECT_EQ(findParam(100, kCount)->pValue, -1);
}

// Traced: 30000 divided by 10000 gives 3, a thousandth of that 0.003, and 0.000003 rounds to 0 at
// four decimals; 123456789 gives 12345.6789, then 12.3456789 rounds to 12.3457 and 0.0123456789 to
// 0.0123. A zero area leaves every area kind at -1 while perimeter 2500 fills 2500 and 2.5,
// objects 12 fill the plots kind, and zero points leave kPoints at -1. The lambda names each case
// after HeaderCase::name.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderQuantities,
    ::testing::Values(
        HeaderCase{"area30000",
                   30000,
                   std::nullopt,
                   std::nullopt,
                   std::nullopt,
                   {{kAreaSqM, 30000}, {kArea, 3}, {kAreaTHa, 0.003}, {kAreaMHa, 0}, {kPerimM, -1}}},
        // Thousands of hectares keep four decimals, rounded up from the half.
        HeaderCase{"area12345RoundsThousands",
                   12345,
                   std::nullopt,
                   std::nullopt,
                   std::nullopt,
                   {{kAreaSqM, 12345}, {kArea, 1.2345}, {kAreaTHa, 0.0012}, {kAreaMHa, 0}}},
        HeaderCase{"area15000000RoundsThousandsUp",
                   15000000,
                   std::nullopt,
                   std::nullopt,
                   std::nullopt,
                   {{kAreaTHa, 1.5}, {kAreaMHa, 0.0015}}},
        HeaderCase{"zeroAreaLeavesValues",
                   0,
                   2500,
                   12,
                   0,
                   {{kAreaSqM, -1},
                    {kArea, -1},
                    {kAreaTHa, -1},
                    {kPerimM, 2500},
                    {kLength, 2.5},
                    {kPlots, 12},
                    {kPoints, -1}}},
        HeaderCase{"largeArea",
                   123456789,
                   std::nullopt,
                   std::nullopt,
                   7,
                   {{kArea, 12345.6789}, {kAreaTHa, 12.3457}, {kAreaMHa, 0.0123}, {kPoints, 7}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
