// Typed numbers: what the strict reader takes and refuses for each kind of column, and the text
// a number field shows, which must read back as the very same value.

#include "core/number_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velta::core;

namespace {

// Every case below is written in these separators: a comma for decimals, and grouping that the
// reader accepts as a space or a no-break space.
const NumberFormat kUkrainian = NumberFormat::ukrainian();

// Only the two separators change; every other field of the format keeps its default.
NumberFormat withSeparators(QChar decimal, QChar thousands) {
    NumberFormat f;
    f.decimalSeparator = decimal;
    f.thousandSeparator = thousands;
    return f;
}

} // namespace

// Each case checks the value's type too: real and fixed columns give a double, integer gives an
// int, and bigInteger gives a qint64. A full stop is taken as a decimal mark even though the
// format's mark is a comma. Outer spaces are trimmed, and a side of the comma with no digits reads
// as zero. An argument of false forbids negatives, yet "-0" passes as 0.0. An integer column takes
// "2,0", since its fraction is zero. Fixed columns round half away from zero at the sixth decimal:
// 0,0000005 becomes 0,000001 and -1,9999995 becomes -2.
TEST(ReadNumber, AcceptedTextsGiveTheirValue) {
    struct Case {
        const char* text;
        NumberColumn column;
        QVariant expected;
    } const cases[] = {
        {"12,5", NumberColumn::real(), 12.5},
        {"12.5", NumberColumn::real(), 12.5},
        {"  -3,25 ", NumberColumn::real(), -3.25},
        {"+7", NumberColumn::real(), 7.0},
        {",5", NumberColumn::real(), 0.5},
        {"5,", NumberColumn::real(), 5.0},
        {"0,0000001", NumberColumn::real(false), 1e-7},
        {"1 234 567,5", NumberColumn::real(), 1234567.5},
        {"1\u00A0234,5", NumberColumn::real(), 1234.5},
        {"99999999999999999999999", NumberColumn::real(false), 99999999999999999999999.0},
        {"-0", NumberColumn::real(false), 0.0}, // no quantity is less than nothing
        {"3", NumberColumn::integer(false), 3},
        {"2,0", NumberColumn::integer(), 2},
        {"-2147483648", NumberColumn::integer(), std::numeric_limits<int>::min()},
        {"2147483648", NumberColumn::bigInteger(), qint64(2147483648LL)},
        {"9223372036854775807", NumberColumn::bigInteger(), std::numeric_limits<qint64>::max()},
        // NUMERIC(16,6) keeps six decimals, rounded as the database rounds them.
        {"7311,83", NumberColumn::fixed(16, 6), 7311.83},
        {"0,0000005", NumberColumn::fixed(16, 6), 0.000001},
        {"999999999,9999994", NumberColumn::fixed(16, 6), 999999999.999999},
        {"-1,9999995", NumberColumn::fixed(16, 6), -2.0},
    };
    for (const Case& c : cases) {
        const NumberReading r = ReadNumber(QString::fromUtf8(c.text), c.column, kUkrainian);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.message.toStdString();
        EXPECT_EQ(r.value.typeId(), c.expected.typeId()) << c.text;
        EXPECT_EQ(r.value, c.expected) << c.text;
    }
    // Blank text is no error: it gives a null value, meaning an empty field.
    const NumberReading empty = ReadNumber(QStringLiteral("   "), NumberColumn::integer(), kUkrainian);
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.value.isNull());
}

// A refusal leaves the value null, and the message quotes the text as typed. Exponents, two
// decimal marks, a full stop used as grouping and a minus inside the number are all refused. A
// fraction in an integer column, a negative where negatives are barred, and a number too big for
// the field each get their own message. 999999999,9999995 rounds up to 1000000000 and fails.
// fixed(4,2) leaves room for two whole digits, so 100 does not fit.
TEST(ReadNumber, RefusedTextsSayWhy) {
    struct Case {
        const char* text;
        NumberColumn column;
        const char* message;
    } const cases[] = {
        {"абв12,5", NumberColumn::real(), "\"абв12,5\" не є числом"},
        {"xyz", NumberColumn::real(), "\"xyz\" не є числом"},
        {"12,5 га", NumberColumn::real(), "\"12,5 га\" не є числом"},
        {"1e5", NumberColumn::real(), "\"1e5\" не є числом"},
        {"1E-7", NumberColumn::real(), "\"1E-7\" не є числом"},
        {"1,2,3", NumberColumn::real(), "\"1,2,3\" не є числом"},
        {"1.234,5", NumberColumn::real(), "\"1.234,5\" не є числом"},
        {"12-3", NumberColumn::real(), "\"12-3\" не є числом"},
        {"-", NumberColumn::real(), "\"-\" не є числом"},
        {",", NumberColumn::integer(), "\",\" не є числом"},
        {"2,7", NumberColumn::integer(false), "\"2,7\" не є цілим числом"},
        {"-1", NumberColumn::integer(false), "Значення \"-1\" не може бути від'ємним"},
        {"-0,001", NumberColumn::real(false), "Значення \"-0,001\" не може бути від'ємним"},
        {"2147483648", NumberColumn::integer(), "Число \"2147483648\" завелике для цього поля"},
        {"-2147483649", NumberColumn::integer(), "Число \"-2147483649\" завелике для цього поля"},
        {"9223372036854775808", NumberColumn::bigInteger(),
         "Число \"9223372036854775808\" завелике для цього поля"},
        // NUMERIC(16,6) has room for ten whole digits, but a double carries fifteen digits in all.
        {"1000000000", NumberColumn::fixed(16, 6), "Число \"1000000000\" завелике для цього поля"},
        {"999999999,9999995", NumberColumn::fixed(16, 6),
         "Число \"999999999,9999995\" завелике для цього поля"},
        {"100", NumberColumn::fixed(4, 2), "Число \"100\" завелике для цього поля"},
    };
    for (const Case& c : cases) {
        const NumberReading r = ReadNumber(QString::fromUtf8(c.text), c.column, kUkrainian);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_TRUE(r.value.isNull()) << c.text;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.text;
    }
    // Beyond the range of a double, and below its smallest step.
    EXPECT_FALSE(ReadNumber(QString(400, u'9'), NumberColumn::real(), kUkrainian).ok);
    // "0," followed by 400 zeros and then 1 is 1e-401. This is below the smallest positive double,
    // about 5e-324, so it is refused rather than read as zero.
    const NumberReading tiny = ReadNumber(QStringLiteral("0,") + QString(400, u'0') + QStringLiteral("1"),
                                          NumberColumn::real(), kUkrainian);
    EXPECT_FALSE(tiny.ok);
    EXPECT_TRUE(tiny.message.contains(QStringLiteral("замале"))) << tiny.message.toStdString();
}

TEST(ReadNumber, RegionalSeparators) {
    // A full stop as the program's separator and a comma grouping: a comma still marks decimals,
    // so a grouped "1,234.5" is two marks and refused rather than read as 1.2345 or 1234.5.
    const NumberFormat english = withSeparators(u'.', u',');
    EXPECT_EQ(ReadNumber("12.5", NumberColumn::real(), english).value, 12.5);
    EXPECT_EQ(ReadNumber("12,5", NumberColumn::real(), english).value, 12.5);
    EXPECT_FALSE(ReadNumber("1,234.5", NumberColumn::real(), english).ok);
    // An apostrophe grouping is taken out between digits.
    const NumberFormat swiss = withSeparators(u'.', u'\'');
    EXPECT_EQ(ReadNumber("1'234.5", NumberColumn::real(), swiss).value, 1234.5);
    // In the Ukrainian format an apostrophe is not a grouping mark, so the same text is refused.
    EXPECT_FALSE(ReadNumber("1'234.5", NumberColumn::real(), kUkrainian).ok);
}

TEST(NumberInputText, PlainDecimalsWithTheDigitsTheColumnKeeps) {
    struct Case {
        QVariant value;
        NumberColumn column;
        const char* text;
    } const cases[] = {
        {QVariant(), NumberColumn::real(), ""},
        {1e-7, NumberColumn::real(), "0,0000001"},
        {99999999999999999999999.0, NumberColumn::real(), "100000000000000000000000"},
        {7311.83, NumberColumn::real(), "7311,83"},
        {0.1 + 0.2, NumberColumn::real(), "0,30000000000000004"},
        {-2500.5, NumberColumn::real(), "-2500,5"},
        {0.0, NumberColumn::real(), "0"},
        {-0.0, NumberColumn::real(), "0"},
        {1e21, NumberColumn::real(), "1000000000000000000000"},
        {7311.83, NumberColumn::fixed(16, 6), "7311,83"},
        {7311.830000000001, NumberColumn::fixed(16, 6), "7311,83"},
        {2.0, NumberColumn::fixed(16, 6), "2"},
        {-0.0000001, NumberColumn::fixed(16, 6), "0"},
        {3, NumberColumn::integer(), "3"},
        {qint64(9007199254740993LL), NumberColumn::bigInteger(), "9007199254740993"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberInputText(c.value, c.column, kUkrainian), QString::fromUtf8(c.text)) << c.text;
    // The decimal mark is the format's own.
    EXPECT_EQ(NumberInputText(12.5, NumberColumn::real(), withSeparators(u'.', u',')), "12.5");
}

// The reals include the smallest subnormal and the largest double, whose plain decimal texts run
// to hundreds of digits. Each must read back as the identical double.
TEST(NumberInputText, EveryShownValueReadsBackAsItself) {
    const double reals[] = {1e-7,
                            0.1,
                            0.1 + 0.2,
                            1.0 / 3,
                            2500.5,
                            123456789.123456789,
                            1e-300,
                            5e-324,
                            1e300,
                            1.7976931348623157e308,
                            99999999999999999999999.0,
                            -1e-7,
                            -12.345,
                            1.0,
                            4.35,
                            0.000123456789};
    for (const double v : reals) {
        const QString text = NumberInputText(v, NumberColumn::real(), kUkrainian);
        EXPECT_FALSE(text.contains(u'E') || text.contains(u'e')) << text.toStdString();
        const NumberReading r = ReadNumber(text, NumberColumn::real(), kUkrainian);
        ASSERT_TRUE(r.ok) << text.toStdString() << ": " << r.message.toStdString();
        EXPECT_EQ(r.value.toDouble(), v) << text.toStdString();
    }
    // Values with at most six decimals survive rounding at the sixth, so the fixed column reads
    // each one back exactly.
    for (const double v : {0.000001, 7311.83, 999999999.999999, -123.456789, 0.5}) {
        const QString text = NumberInputText(v, NumberColumn::fixed(16, 6), kUkrainian);
        const NumberReading r = ReadNumber(text, NumberColumn::fixed(16, 6), kUkrainian);
        ASSERT_TRUE(r.ok) << text.toStdString();
        EXPECT_EQ(r.value.toDouble(), v) << text.toStdString();
    }
    // Both ends of the 64-bit range round-trip through the calls that take no format.
    for (const qint64 v :
         {std::numeric_limits<qint64>::min(), qint64(-1), qint64(0), std::numeric_limits<qint64>::max()})
        EXPECT_EQ(
            ReadNumber(NumberInputText(v, NumberColumn::bigInteger()), NumberColumn::bigInteger()).value, v);
}
