// How the parameter editor shows a value by its kind's format and reads a typed or chosen text
// back, the catalogue's value lists, the fixed drop-down entries, stepping through a list and the
// contract price suggestions.

#include "estimates/param_format.h"
#include "estimates/param_rows.h"

#include <gtest/gtest.h>

using namespace velta::estimates;
namespace pf = velta::estimates::param_format;

namespace {

TEST(ParamFormat, EveryFormatShowsItsValueAndReadsBackWhatTheUserTypesOrChooses) {
    struct Case {
        int format;
        bool variable;
        std::optional<double> stored;
        const char* shown;
        const char* typed;
        std::optional<double> read;
    };
    // Each case shows a stored value by its format and reads a typed text back. For example, Whole
    // reads "12,6" as 13, Scale reads "1:5000" as 5000, and Category shows nothing for 25. Logical
    // reads an unrecognised "yes" as 0 rather than refusing it. The sum formats accept any text
    // and give no value.
    const Case cases[] = {
        {pf::Fraction, false, 2.5, "2,5", "3.75", 3.75},
        {pf::Whole, false, 3, "3", "2 - середня", 2},
        {pf::Whole, false, 3, "3", "12,6", 13},
        {pf::Logical, false, 1, "так", "ТАК", 1},
        {pf::Logical, false, 0, "ні", "yes", 0},
        {pf::Logical, false, std::nullopt, "ні", "так", 1},
        {pf::Money, false, 1234.5, "1234,5", "99,99", 99.99},
        {pf::Category, false, 3, "III", "II (друга)", 2},
        {pf::Category, false, 25, "", "4", 4},
        {pf::Scale, false, 2000, "2000", "1:5000", 5000},
        {pf::Scale, false, 500, "500", "10000", 10000},
        {pf::AccuracyClass, false, 2, "II", "IV", 4},
        {pf::AccuracyClass, false, 5, "5", "I", 1},
        {pf::TraverseAccuracy, false, 2000, "1:2000", "1:3000", 3000},
        {pf::AreaHa, false, 1.23456789, "1,2346", "2,5", 2.5},
        {pf::AreaSqM, false, 2500, "2500", "", 0},
        {pf::PerimeterM, false, 412.25, "412,25", "400", 400},
        {pf::CountObjects, false, 2, "2", "5", 5},
        {pf::CountPoints, false, 7, "7", "9", 9},
        {pf::Percent, false, 30, "30%", "40%", 40},
        {pf::Percent, false, 12.5, "12,5%", "15", 15},
        {pf::SumField, false, 1234.5, "1234,5", "0", std::nullopt},
        {pf::SumEstimate, false, 10, "10", "abc", std::nullopt},
        // A variable coefficient is a number of the whole cell whatever its kind's format.
        {pf::Logical, true, 1.2, "1,2", "1,35", 1.35},
        {pf::Category, true, 3, "3", "2", 2},
    };
    for (const Case& c : cases) {
        // The trace names the format and the typed text, so a failure points to its case.
        SCOPED_TRACE(::testing::Message() << "format " << c.format << " typed " << c.typed);
        EXPECT_EQ(ParamDisplayText(c.format, c.variable, c.stored), QString::fromUtf8(c.shown));
        const ParamReading r = ReadParamText(c.format, c.variable, QString::fromUtf8(c.typed));
        // ASSERT stops the loop at the first refused case, before its value is compared.
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.value, c.read);
    }
}

TEST(ParamFormat, ATextThatIsNoValueIsRefusedWithItsReasonUnlessTheRowOffersIt) {
    struct Case {
        int format;
        bool variable;
        const char* typed;
    };
    // Each of these texts is refused with no value and a non-empty reason, including a point count
    // too long to hold and a variable coefficient followed by letters.
    const Case refused[] = {
        {pf::Fraction, false, "12a"}, {pf::AreaHa, false, "1,2,3"},
        {pf::Whole, false, "три"},    {pf::Scale, false, "1:50x0"},
        {pf::Category, false, "abc"}, {pf::AccuracyClass, false, "V1"},
        {pf::Percent, false, "4o%"},  {pf::CountPoints, false, "9999999999999"},
        {pf::Money, true, "1,5 k"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        const ParamReading r = ReadParamText(c.format, c.variable, QString::fromUtf8(c.typed));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.value);
        EXPECT_FALSE(r.message.isEmpty());
    }
    // The catalogue's own list entries are read the way they were written, stray characters and all.
    const ParamReading offered =
        ReadParamText(pf::Whole, false, QStringLiteral("3-складна"), {QStringLiteral("3-складна")});
    ASSERT_TRUE(offered.ok);
    EXPECT_EQ(offered.value, 3);
}

TEST(ParamFormat, TheValueListShowsTheLineOfTheValueAndNotOneThatMerelyStartsWithItsDigits) {
    const QString twoLines = QStringLiteral("1 - проста\r\n  2 - складна  \r\n");
    // Lines are trimmed, and the empty tail after the last CRLF is dropped.
    EXPECT_EQ(ListParamLines(twoLines),
              QStringList({QStringLiteral("1 - проста"), QStringLiteral("2 - складна")}));
    EXPECT_EQ(ListParamLine(twoLines, 2), QStringLiteral("2 - складна"));
    EXPECT_EQ(ListParamLine(twoLines, 3), QString());
    // A line matches only on its whole leading number, so 1 skips "10 - ..." and "1,5 - ..." and
    // finds "1 - ...".
    EXPECT_EQ(ListParamLine(QStringLiteral("10 - десята\r\n1 - перша"), 1), QStringLiteral("1 - перша"));
    EXPECT_EQ(ListParamLine(QStringLiteral("1,5 - півтора\r\n1 - одна"), 1), QStringLiteral("1 - одна"));
    EXPECT_EQ(ReadParamText(pf::Whole, false, QStringLiteral("1 - проста")).value, 1);
}

TEST(ParamFormat, FixedEntriesByFormat) {
    const QStringList table = {QStringLiteral("500"), QStringLiteral("2000")};
    // Logical always replaces the table values. Scale keeps a non-empty table, otherwise offers
    // ten fixed entries with "1:5000" fourth. CountPoints puts the table values ahead of its fixed
    // entries. Fraction adds nothing.
    EXPECT_EQ(WithFormatEntries(pf::Logical, table),
              QStringList({QStringLiteral("так"), QStringLiteral("ні")}));
    EXPECT_EQ(WithFormatEntries(pf::Scale, table), table);
    EXPECT_EQ(WithFormatEntries(pf::Scale, {}).size(), 10);
    EXPECT_EQ(WithFormatEntries(pf::Scale, {}).value(3), QStringLiteral("1:5000"));
    EXPECT_EQ(WithFormatEntries(pf::AccuracyClass, {}),
              QStringList(
                  {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV")}));
    EXPECT_EQ(WithFormatEntries(pf::CountPoints, table).mid(0, 3),
              QStringList({QStringLiteral("500"), QStringLiteral("2000"), QStringLiteral("4")}));
    EXPECT_EQ(WithFormatEntries(pf::Percent, {}).last(), QStringLiteral("100%"));
    EXPECT_EQ(WithFormatEntries(pf::Fraction, table), table);
}

TEST(ParamFormat, ADoubleClickStepsToTheNextEntryAndBackFromTheLast) {
    const QStringList three = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // An unknown current value steps to the first entry, the last steps back one, and a list with
    // nowhere else to go gives nullopt.
    EXPECT_EQ(StepEntry(three, QStringLiteral("x")), QStringLiteral("a"));
    EXPECT_EQ(StepEntry(three, QStringLiteral("a")), QStringLiteral("b"));
    EXPECT_EQ(StepEntry(three, QStringLiteral("c")), QStringLiteral("b"));
    EXPECT_EQ(StepEntry({QStringLiteral("a")}, QStringLiteral("x")), QStringLiteral("a"));
    EXPECT_EQ(StepEntry({QStringLiteral("a")}, QStringLiteral("a")), std::nullopt);
    EXPECT_EQ(StepEntry({}, QStringLiteral("a")), std::nullopt);
}

TEST(ParamFormat, ContractPriceSuggestionsFromTheEstimateSum) {
    EXPECT_EQ(
        PriceSuggestions(12345.678),
        QStringList({QStringLiteral("12345,00"), QStringLiteral("12340,00"), QStringLiteral("12300,00"),
                     QStringLiteral("12346,00"), QStringLiteral("12345,70"), QStringLiteral("12345,68")}));
    // Halves go to the even neighbour when taken to the nearest.
    EXPECT_EQ(PriceSuggestions(2.5).value(3), QStringLiteral("2,00"));
    EXPECT_EQ(PriceSuggestions(0.125).value(5), QStringLiteral("0,12"));
}

} // namespace
