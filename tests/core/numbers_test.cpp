/*
 * Unit tests for the core number helpers: rounding modes, the shortest 15-digit general text,
 * pattern-driven float formatting, the next estimate number and the operating-system log line.
 * Each test is table-driven. It loops over a const array of cases and streams the inputs into the
 * failure message, so a failing row names itself. The locale test changes the process-wide current
 * NumberFormat and restores the saved one at its end, so the format seen by later tests is
 * unchanged.
 */
#include "core/cost_number.h"
#include "core/number_format.h"
#include "core/number_text.h"
#include "core/rounding.h"
#include "core/system_info.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velta::core;

// RoundHalfUp takes a decimal exponent, so e = -2 rounds to hundredths. On positive values halves
// go up even when the binary value sits just below the half, as 2.3449999999 gives 2.35, while
// 2.3449 still gives 2.34.
TEST(RoundHalfUp, MoneyCoefficientsAreas) {
    struct Case {
        double x;
        int e;
        double expected;
    } const cases[] = {
        {2.345, -2, 2.35},   {2.3449999999, -2, 2.35}, // the tolerance takes it up
        {2.3449, -2, 2.34},  {2.344, -2, 2.34},        {2.355, -2, 2.36},
        {0.125, -2, 0.13},   {0.005, -2, 0.01},        {1.0, -2, 1.0},
        {-2.349, -2, -2.34}, {-2.345, -2, -2.34}, // negatives are truncated toward zero
        {1.2345, -3, 1.235}, {0.00005, -4, 0.0001},    {123.45674, -4, 123.4567},
        {99.995, -2, 100.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RoundHalfUp(c.x, c.e), c.expected, 1e-12) << c.x << " e=" << c.e;
    // NaN must pass through as NaN, and 1e300 must come back exactly equal, so very large values
    // are not disturbed by the scaling.
    EXPECT_TRUE(std::isnan(RoundHalfUp(std::numeric_limits<double>::quiet_NaN(), -2)));
    EXPECT_EQ(RoundHalfUp(1e300, -2), 1e300);
}

// The two functions agree except on exact halves. RoundHalfEven picks the even neighbour (2.5 to
// 2, -2.5 to -2), while RoundHalfAwayFromZero moves outward (2.5 to 3, -2.5 to -3).
TEST(Rounding, NearestTiesToEvenAgainstAwayFromZero) {
    struct Case {
        double x, even, away;
    } const cases[] = {
        {0.5, 0, 1},    {1.5, 2, 2},    {2.5, 2, 3}, {3.5, 4, 4},
        {-2.5, -2, -3}, {-3.5, -4, -4}, {2.4, 2, 2}, {2.6, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.x), c.even) << c.x;
        EXPECT_EQ(RoundHalfAwayFromZero(c.x), c.away) << c.x;
    }
}

TEST(GeneralText, ShortestWithFifteenDigits) {
    struct Case {
        double x;
        const char* text;
    } const cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {2, "2"},
        {2.5, "2,5"},
        {-0.25, "-0,25"},
        {0.1 + 0.2, "0,3"},             // 17 digits would show 0,30000000000000004
        {1.0 / 3, "0,333333333333333"}, // 15 significant digits
        {2.0 / 3, "0,666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
        {100000000000000.0, "100000000000000"},
        {0.00001, "0,00001"},
        {0.0000015, "1,5E-6"},
        {1e20, "1E20"},
        {1234.5, "1234,5"}, // no thousands separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeneralText(c.x), QString::fromUtf8(c.text)) << c.x;
    // The optional second argument overrides the decimal separator.
    EXPECT_EQ(GeneralText(2.5, u'.'), QStringLiteral("2.5"));
    // Infinity prints as INF rather than digits.
    EXPECT_EQ(GeneralText(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
}

// Patterns use 0 for a forced digit and # for an optional one, and a comma in the integer part
// turns on grouping. Quoted text is copied literally. Up to three semicolon sections give the
// positive, negative and zero forms.
TEST(FormatFloat, Patterns) {
    NumberFormat f = NumberFormat::ukrainian();
    // Grouping is set to a plain space so the expected texts do not depend on the separator that
    // ukrainian() supplies.
    f.thousandSeparator = u' ';
    struct Case {
        const char* pattern;
        double x;
        const char* text;
    } const cases[] = {
        {"0.00", 2.345, "2,35"}, // halves away from zero on the 15-digit reading
        {"0.00", -2.345, "-2,35"},
        {"0.00", 0.125, "0,13"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 2, "2,00"},
        {"0.00", 1234567.891, "1234567,89"},
        {"0.00", 0.001, "0,00"},
        {"0.00", -0.001, "0,00"}, // no sign on a value shown as zero
        {"0.000", 2.12345, "2,123"},
        {"0.000000", 1.0 / 3, "0,333333"},
        {"0", 2.5, "3"},
        {"0", 0.4, "0"},
        {"#", 0, ""},
        {"#.##", 0.5, ",5"},
        {"0.###", 2.5, "2,5"},
        {"0.###", 2, "2"},
        {"0.0##", 2.12345, "2,123"},
        {"#,##0.00", 1234567.891, "1 234 567,89"},
        {"#,##0", 999.6, "1 000"},
        {"#,##0", 12, "12"},
        {"000", 7, "007"},
        {"0.00 грн.", 12.3, "12,30 грн."},
        {"'№' 0", 5, "№ 5"},
        {"\"0.00\" 0", 5, "0.00 5"},
        {"0.00;(0.00)", -3.5, "(3,50)"},
        {"0.00;(0.00);нуль", 0.001, "нуль"},
        {"0.00;;нуль", -2, "-2,00"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"0.0E-0", 99.99, "1,0E2"},
        {"", 2.5, "2,5"},
    };
    // The section is chosen on the value as shown. Under 0.00, 0.001 shows as 0,00, so the third
    // section, нуль, is used. An empty negative section, as in 0.00;;нуль, keeps the first section
    // and prefixes a minus.
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.x, f), QString::fromUtf8(c.text))
            << c.pattern << " " << c.x;
}

// The digit run before the first slash is incremented. Its width is kept when it fits (0099 to
// 0100) and grows otherwise (AB99 to AB100). The third slash field is replaced by today's date,
// other fields are kept, and a trailing empty field is dropped.
TEST(NextCostNumber, Table) {
    // A fixed date keeps the expected date field 05.03.2026 reproducible.
    const QDate today(2026, 3, 5);
    struct Case {
        const char* previous;
        const char* next;
    } const cases[] = {
        {"", "1"},
        {"7", "8"},
        {"AB0099", "AB0100"},
        {"AB99", "AB100"},
        {"0099", "0100"},
        {"0000", "0001"},
        {"12-9", "12-10"},
        {"КШ-А", "КШ01"},
        {"А", "01"},
        {"12/ЗК/01.02.2012", "13/ЗК/05.03.2026"},
        {"12/2012", "13/2012"},
        {"12/ЗК/01.02.2012/х", "13/ЗК/05.03.2026/х"},
        {"12/", "13"},
        {"/ЗК/", "1/ЗК"},
        {"12//old", "13//05.03.2026"},
        {"2147483647/А", "2147483648/А"},
        {"N9223372036854775806", "N9223372036854775807"},
        // Too long for 64 bits: kept as text with a "1" after it.
        {"N9223372036854775807", "N92233720368547758071"},
        {"99999999999999999999999", "999999999999999999999991"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextCostNumber(QString::fromUtf8(c.previous), today), QString::fromUtf8(c.next))
            << c.previous;
    // An invalid QDate leaves the existing date field as it was, while the number still advances.
    EXPECT_EQ(NextCostNumber(QStringLiteral("12/ЗК/01.02.2012"), QDate()),
              QStringLiteral("13/ЗК/01.02.2012"));
}

// For the NT family the build and a non-blank service pack follow in parentheses, and a blank
// service pack drops the colon part. For other families only the name and major.minor appear.
TEST(SystemInfo, LogLines) {
    EXPECT_EQ(FormatOperatingSystemLine(OsFamily::WindowsNT, QStringLiteral("Windows NT"), 5, 1, 2600,
                                        QStringLiteral("Service Pack 3")),
              QStringLiteral("Windows NT 5.1 (Build 2600: Service Pack 3)"));
    EXPECT_EQ(FormatOperatingSystemLine(OsFamily::WindowsNT, QStringLiteral("Windows NT"), 6, 1, 7601,
                                        QStringLiteral("  ")),
              QStringLiteral("Windows NT 6.1 (Build 7601)"));
    // For the 9x family the expected build 2254 equals the low 16 bits, 0x08CE, of the value
    // passed in.
    EXPECT_EQ(FormatOperatingSystemLine(OsFamily::Windows9x, QStringLiteral("Windows 95"), 4, 10, 0x040A08CE),
              QStringLiteral("Windows 95 4.10 (Build 2254)"));
    EXPECT_EQ(
        FormatOperatingSystemLine(OsFamily::Other, QStringLiteral("Linux"), 6, 1, 99, QStringLiteral("x")),
        QStringLiteral("Linux 6.1"));
    // A '%' in the system's own names is text, never a placeholder.
    EXPECT_EQ(FormatOperatingSystemLine(OsFamily::WindowsNT, QStringLiteral("Build %2"), 10, 0, 19045,
                                        QStringLiteral("%1")),
              QStringLiteral("Build %2 10.0 (Build 19045: %1)"));

    // Both outputs start at -1 so the test can see that ParseKernelRelease writes them.
    int major = -1, minor = -1;
    ParseKernelRelease(QStringLiteral("6.1.0-18-amd64"), major, minor);
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 1);
    // Text with no leading dotted numbers sets both outputs to 0 rather than leaving them
    // unchanged.
    ParseKernelRelease(QStringLiteral("garbage"), major, minor);
    EXPECT_EQ(major, 0);
    EXPECT_EQ(minor, 0);
    // The live line is expected in the short form: a name without spaces, one space, then
    // major.minor.
    EXPECT_TRUE(OperatingSystemLine().contains(QRegularExpression(QStringLiteral("^\\S+ \\d+\\.\\d+$"))))
        << OperatingSystemLine().toStdString();

    EXPECT_EQ(ScreenSizeText(QSize(1920, 1080)), QString::fromUtf8("1920х1080"));
}

// Under any system locale dates are shown and written into estimate numbers with four-digit years;
// the separators still follow the locale.
TEST(NumberFormat, FourDigitYearsUnderEveryLocale) {
    // The current format is process-wide, so it is saved here and set back at the end of the test.
    const NumberFormat saved = NumberFormat::current();
    const QDate today(2026, 12, 13);
    for (const char* name : {"uk_UA", "C", "en_US", "de_DE"}) {
        const NumberFormat f = NumberFormat::fromLocale(QLocale(QString::fromLatin1(name)));
        // Every locale, C and en_US included, must give the same dd.MM.yyyy short date pattern.
        EXPECT_EQ(f.shortDateFormat, "dd.MM.yyyy") << name;
        NumberFormat::setCurrent(f);
        // The format is made current before the call, so this checks that the date written into
        // the number does not change with the locale.
        EXPECT_EQ(NextCostNumber(QStringLiteral("12/ЗК/01.02.2026"), today),
                  QStringLiteral("13/ЗК/13.12.2026"))
            << name;
    }
    // The decimal separator, unlike the date pattern, still follows the locale.
    EXPECT_EQ(NumberFormat::fromLocale(QLocale(QStringLiteral("uk_UA"))).decimalSeparator, u',');
    EXPECT_EQ(NumberFormat::fromLocale(QLocale(QStringLiteral("en_US"))).decimalSeparator, u'.');
    NumberFormat::setCurrent(saved);
}
