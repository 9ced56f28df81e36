// Parameter values shown by format and read back: every format's text, the drop-down entries that
// read by their first word, strict refusals, and the value-list display.

#include "estimates/param_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using velta::estimates::FixedParamEntries;
using velta::estimates::ParamDisplayText;
using velta::estimates::ParamListText;
using velta::estimates::ParamReading;
using velta::estimates::ParamRow;
using velta::estimates::ReadParamValue;
namespace pf = velta::estimates::param_format;

ParamRow ordinary(int format) {
    return {format, false};
}

TEST(ParamValues, EachFormatShowsItsText) {
    const struct {
        int format;
        QVariant stored;
        const char* shown;
    } cases[] = {
        {pf::Fraction, 2.5, "2,5"},       {pf::Integer, 3.0, "3"},
        {pf::Logical, 1.0, "так"},        {pf::Logical, 0.0, "ні"},
        {pf::Logical, 2.0, "ні"},         {pf::Logical, QVariant(), "ні"},
        {pf::Money, 1234.5, "1234,5"},    {pf::Category, 3.0, "III"},
        {pf::Category, 21.0, ""}, // outside the numerals
        {pf::Scale, 2000.0, "2000"},      {pf::AccuracyClass, 2.0, "II"},
        {pf::AccuracyClass, 5.0, "5"},    {pf::TraverseAccuracy, 2000.0, "1:2000"},
        {pf::AreaHa, 0.123456, "0,1235"}, {pf::AreaSqM, 1250.0, "1250"},
        {pf::PerimeterKm, 1.25, "1,25"},  {pf::CountPoints, 6.0, "6"},
        {pf::Percent, 30.0, "30%"},       {pf::SumEstimate, 4119.59, "4119,59"},
        {pf::Fraction, QVariant(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParamDisplayText(c.stored, ordinary(c.format)), QString::fromUtf8(c.shown))
            << "format " << c.format << ", value " << c.stored.toString().toStdString();
    // A variable coefficient is a plain number whatever the kind's format.
    EXPECT_EQ(ParamDisplayText(1.0, {pf::Logical, true}), QStringLiteral("1"));
}

TEST(ParamValues, TextsReadBackByFormat) {
    const struct {
        int format;
        const char* typed;
        double value;
    } cases[] = {
        {pf::Logical, "так", 1},
        {pf::Logical, "ТАК", 1},
        {pf::Logical, "yes", 0},
        {pf::Logical, "ні", 0},
        {pf::Fraction, " 2,5 ", 2.5},
        {pf::Fraction, "2.5", 2.5},
        {pf::Fraction, "12 345", 12345}, // a thousands gap is no word break
        {pf::Integer, "12,6", 13},       // the nearest integer
        {pf::Integer, "2,5", 2},         // halves to even
        {pf::Scale, "1:5000", 5000},     // a drop-down entry
        {pf::Scale, "2000", 2000},       // the shown text
        {pf::TraverseAccuracy, "1:3000", 3000},
        {pf::Category, "III", 3},
        {pf::Category, "II (друга)", 2}, // read by its first word
        {pf::Category, "ІІ", 2},         // Cyrillic letters
        {pf::AccuracyClass, "IV", 4},
        {pf::AccuracyClass, "5", 5}, // shown in digits, read back the same
        {pf::Fraction, "2 - середня", 2},
        {pf::Percent, "30%", 30},
        {pf::Percent, "12,5 %", 12.5},
        {pf::AreaHa, "0,1235", 0.1235},
        {pf::CountObjects, "3", 3},
    };
    for (const auto& c : cases) {
        const ParamReading r = ReadParamValue(QString::fromUtf8(c.typed), ordinary(c.format));
        ASSERT_EQ(r.outcome, ParamReading::Outcome::Value) << c.typed << ": " << r.message.toStdString();
        EXPECT_DOUBLE_EQ(r.value.toDouble(), c.value) << c.typed;
    }
}

TEST(ParamValues, WhatIsShownReadsBackAsTheSameValue) {
    for (int format :
         {pf::Fraction, pf::Integer, pf::Logical, pf::Money, pf::Category, pf::Scale, pf::AccuracyClass,
          pf::TraverseAccuracy, pf::AreaHa, pf::PerimeterM, pf::CountObjects, pf::CountPoints, pf::Percent})
        for (double v : {1.0, 3.0, 4.0, 2000.0}) {
            if (format == pf::Logical && v != 1.0)
                continue;
            if (format == pf::Category && v > 20)
                continue;
            const QString shown = ParamDisplayText(v, ordinary(format));
            const ParamReading r = ReadParamValue(shown, ordinary(format));
            ASSERT_TRUE(r.ok()) << format << " " << shown.toStdString();
            EXPECT_DOUBLE_EQ(r.value.toDouble(), v)
                << "format " << format << ", shown " << shown.toStdString();
        }
}

TEST(ParamValues, UnreadableTextIsRefusedWithItsReason) {
    const struct {
        int format;
        const char* typed;
    } cases[] = {
        {pf::Fraction, "abc"},   {pf::AreaHa, "два"}, {pf::Integer, "1e5x"}, {pf::Category, "Z"},
        {pf::Scale, "1:abc"},    {pf::Percent, "%"},  {pf::AreaHa, "-5"}, // a quantity is never negative
        {pf::CountPoints, "-1"},
    };
    for (const auto& c : cases) {
        const ParamReading r = ReadParamValue(QString::fromUtf8(c.typed), ordinary(c.format));
        EXPECT_EQ(r.outcome, ParamReading::Outcome::Refused) << c.typed;
        EXPECT_FALSE(r.message.isEmpty()) << c.typed;
    }
    // A money amount or a plain fraction may be negative.
    EXPECT_DOUBLE_EQ(ReadParamValue(QStringLiteral("-5"), ordinary(pf::Money)).value.toDouble(), -5);
}

TEST(ParamValues, EmptySumsAndCoefficients) {
    // An empty text clears the value; a sum the calculation fills is not read at all.
    const ParamReading empty = ReadParamValue(QStringLiteral("  "), ordinary(pf::AreaHa));
    EXPECT_EQ(empty.outcome, ParamReading::Outcome::Value);
    EXPECT_TRUE(empty.value.isNull());
    for (int sum : {pf::SumField, pf::SumCameral, pf::SumEstimate})
        EXPECT_EQ(ReadParamValue(QStringLiteral("123"), ordinary(sum)).outcome, ParamReading::Outcome::Keep);
    // A variable coefficient reads the whole cell as a number, whatever its kind's format.
    const ParamReading k = ReadParamValue(QStringLiteral("1,15"), {pf::Category, true});
    EXPECT_DOUBLE_EQ(k.value.toDouble(), 1.15);
    EXPECT_FALSE(ReadParamValue(QStringLiteral("1,15 x"), {pf::Fraction, true}).ok());
}

TEST(ParamValues, ValueListShowsTheLineOfTheValue) {
    const QString list = QStringLiteral("  1 - проста\r\n10 - дуже складна\r\n2 - складна  \r\n");
    EXPECT_EQ(ParamListText(list, 2.0), QStringLiteral("2 - складна"));
    EXPECT_EQ(ParamListText(list, 1.0), QStringLiteral("1 - проста"));
    EXPECT_EQ(ParamListText(list, 10.0), QStringLiteral("10 - дуже складна"));
    // Not the line of 10 for a stored 1 when 10 comes first, nor 1,5 for 1.
    EXPECT_EQ(ParamListText(QStringLiteral("10 - a\r\n1,5 - b\r\n1 - c"), 1.0), QStringLiteral("1 - c"));
    EXPECT_FALSE(ParamListText(list, 3.0));
    EXPECT_FALSE(ParamListText(list, QVariant()));
    // Choosing a line stores its value.
    EXPECT_DOUBLE_EQ(ReadParamValue(QStringLiteral("1 - проста"), ordinary(pf::Integer)).value.toDouble(), 1);
}

TEST(ParamValues, FixedEntriesByFormat) {
    EXPECT_EQ(FixedParamEntries(pf::Logical, false), (QStringList{"так", "ні"}));
    EXPECT_EQ(FixedParamEntries(pf::Scale, true).size(), 10);
    EXPECT_TRUE(FixedParamEntries(pf::Scale, false).isEmpty()); // only into an empty list
    EXPECT_EQ(FixedParamEntries(pf::CountPoints, false), (QStringList{"4", "5", "6", "7", "8", "9"}));
    const QStringList percents = FixedParamEntries(pf::Percent, false);
    ASSERT_EQ(percents.size(), 11);
    EXPECT_EQ(percents.front(), QStringLiteral("0%"));
    EXPECT_EQ(percents.back(), QStringLiteral("100%"));
    EXPECT_TRUE(FixedParamEntries(pf::AreaHa, true).isEmpty());
}

} // namespace
