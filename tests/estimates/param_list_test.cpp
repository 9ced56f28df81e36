// The parameter list's own rules beside the shared reading of values: the entries a row offers,
// stepping through them and the contract price suggestions.

#include "estimates/param_rows.h"

#include <gtest/gtest.h>

using namespace velta::estimates;
namespace pf = velta::estimates::param_format;

namespace {

TEST(ParamList, ATextTheRowOffersIsReadByItsLeadingNumberWhereTheStrictReadingRefusesIt) {
    ParamListRow row;
    row.key = QStringLiteral("Складність");
    row.format = pf::Integer;
    row.entries = {QStringLiteral("3-складна"), QStringLiteral("4 - дуже складна")};
    const ParamReading offered = ReadRowText(row, QStringLiteral("3-складна"));
    ASSERT_TRUE(offered.ok());
    EXPECT_EQ(offered.value.toDouble(), 3);
    EXPECT_EQ(ReadRowText(row, QStringLiteral("4 - дуже складна")).value.toDouble(), 4);
    // The same text typed where no list offers it is refused, with the row named.
    row.entries.clear();
    EXPECT_FALSE(ReadRowText(row, QStringLiteral("3-складна")).ok());
    EXPECT_TRUE(RefusalOf(row, QStringLiteral("3-складна")).value_or(QString()).startsWith("Складність: "));
    EXPECT_EQ(RefusalOf(row, QStringLiteral("3")), std::nullopt);
}

TEST(ParamList, ADoubleClickStepsToTheNextEntryAndBackFromTheLast) {
    const QStringList three = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    EXPECT_EQ(StepEntry(three, QStringLiteral("x")), QStringLiteral("a"));
    EXPECT_EQ(StepEntry(three, QStringLiteral("a")), QStringLiteral("b"));
    EXPECT_EQ(StepEntry(three, QStringLiteral("c")), QStringLiteral("b"));
    EXPECT_EQ(StepEntry({QStringLiteral("a")}, QStringLiteral("x")), QStringLiteral("a"));
    EXPECT_EQ(StepEntry({QStringLiteral("a")}, QStringLiteral("a")), std::nullopt);
    EXPECT_EQ(StepEntry({}, QStringLiteral("a")), std::nullopt);
}

TEST(ParamList, ContractPriceSuggestionsFromTheEstimateSum) {
    EXPECT_EQ(
        PriceSuggestions(12345.678),
        QStringList({QStringLiteral("12345,00"), QStringLiteral("12340,00"), QStringLiteral("12300,00"),
                     QStringLiteral("12346,00"), QStringLiteral("12345,70"), QStringLiteral("12345,68")}));
    // Halves go to the even neighbour when taken to the nearest.
    EXPECT_EQ(PriceSuggestions(2.5).value(3), QStringLiteral("2,00"));
    EXPECT_EQ(PriceSuggestions(0.125).value(5), QStringLiteral("0,12"));
}

} // namespace
