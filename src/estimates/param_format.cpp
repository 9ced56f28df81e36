/*
 * Implements the parameter editor's display and reading of values by format code. The small
 * predicates group the codes that share a rule. ParamDisplayText and WithFormatEntries build what
 * a row shows, and ListParamLine finds the catalogue line for a value. ReadParamText trims the
 * text and cuts it at the first blank, then picks one of two readers. A text found among the row's
 * entries goes to the tolerant readers. Any other text goes to the strict readers, which refuse
 * text that is not wholly a number.
 */
#include "estimates/param_format.h"

#include "core/number_format.h"
#include "core/number_input.h"
#include "core/number_text.h"
#include "core/text_functions.h"

#include <QRegularExpression>

#include <cmath>

namespace velta::estimates {

namespace pf = param_format;

namespace {

bool isArea(int format) {
    return format == pf::AreaSqM || format == pf::AreaHa || format == pf::AreaThousandHa ||
           format == pf::AreaMillionHa;
}

bool isWhole(int format) {
    return format == pf::Whole || format == pf::CountObjects || format == pf::CountPoints;
}

bool isSum(int format) {
    return format == pf::SumField || format == pf::SumCameral || format == pf::SumEstimate;
}

bool isRoman(int format) {
    return format == pf::Category || format == pf::AccuracyClass;
}

// Formats whose text is written "1:N"; the value kept is N.
bool afterColon(int format) {
    return format == pf::Scale || format == pf::TraverseAccuracy;
}

// A refused reading carries no value, so the caller keeps the stored one.
ParamReading refused(const QString& message) {
    return {false, std::nullopt, message};
}

// A number the whole text must be; empty reads as 0.
ParamReading strictNumber(const QString& text) {
    const core::NumberReading r = core::ReadNumber(text, core::NumberColumn::real());
    if (!r.ok)
        return refused(r.message);
    return {true, r.value.isNull() ? 0.0 : r.value.toDouble(), {}};
}

// A whole number the text must be; a fraction is taken to the nearest, halves to even, as the
// tolerant reader does.
ParamReading strictWhole(const QString& text) {
    ParamReading r = strictNumber(text);
    if (r.ok && r.value) {
        // nearbyint uses the default rounding mode, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
        // A result beyond the int range is refused, quoting the trimmed text.
        const double v = std::nearbyint(*r.value);
        if (std::fabs(v) > 2147483647.0)
            return refused(QStringLiteral("Число \"%1\" завелике для цього поля").arg(text.trimmed()));
        r.value = v;
    }
    return r;
}

// The readers of the lists: every stray character ignored.
double tolerant(int format, const QString& cut) {
    // Only "так", in any letter case, gives 1; every other text, empty included, gives 0.
    if (format == pf::Logical)
        return cut.toLower() == QStringLiteral("так") ? 1 : 0;
    if (isRoman(format))
        return core::RomanToInt(cut);
    if (afterColon(format))
        return core::TxtAfterColonToInt(cut);
    if (isWhole(format))
        return core::TxtToInt(cut);
    return core::TxtToFloat(cut, 0);
}

} // namespace

QString ParamDisplayText(int format, bool variableCoefficient, std::optional<double> value) {
    // A logical value that is not a variable coefficient is never shown empty: NULL and anything
    // but exactly 1 show "ні".
    if (format == pf::Logical && !variableCoefficient)
        return value && *value == 1 ? QStringLiteral("так") : QStringLiteral("ні");
    if (!value)
        return {};
    const double v = *value;
    if (variableCoefficient)
        return core::GeneralText(v);
    switch (format) {
    case pf::Category:
        // Rounded to the nearest whole and written in Roman numerals; a magnitude of 1e9 or more
        // shows nothing.
        return std::fabs(v) < 1e9 ? core::IntToRoman(int(std::lround(v))) : QString();
    case pf::AccuracyClass: {
        static const char* const roman[] = {"I", "II", "III", "IV"};
        // Only the exact values 1 to 4 get Roman numerals; 2.5 or 5 fall back to the general
        // decimal text.
        if (v == 1 || v == 2 || v == 3 || v == 4)
            return QString::fromLatin1(roman[int(v) - 1]);
        return core::GeneralText(v);
    }
    case pf::TraverseAccuracy:
        return QStringLiteral("1:") + core::GeneralText(v);
    case pf::Percent:
        return core::GeneralText(v) + QLatin1Char('%');
    default:
        // Areas go through RoundDigits with 4 before formatting; other formats show the plain
        // general text.
        if (isArea(format))
            return core::GeneralText(core::RoundDigits(v, 4));
        return core::GeneralText(v);
    }
}

QStringList ListParamLines(const QString& listParam) {
    QStringList lines;
    // Splits at CRLF, LF or CR, so a text with any line ending gives the same lines.
    for (const QString& line : listParam.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    return lines;
}

QString ListParamLine(const QString& listParam, double value) {
    const QString number = core::GeneralText(value);
    const QChar mark = core::NumberFormat::current().decimalSeparator;
    for (const QString& line : ListParamLines(listParam)) {
        // Example for value 1 (text "1"): the line "10 - ..." has '0' after the number and is
        // skipped, while "1 - ..." has a blank after it and is returned.
        if (!line.startsWith(number))
            continue;
        if (line.size() == number.size())
            return line;
        const QChar next = line.at(number.size());
        // Both '.' and ',' are tested besides the current decimal separator, so "1.5 ..." or "1,5
        // ..." is never taken as the line for 1.
        if (!next.isDigit() && next != mark && next != u'.' && next != u',')
            return line;
    }
    return {};
}

QStringList WithFormatEntries(int format, const QStringList& entries) {
    auto list = [](std::initializer_list<const char*> texts) {
        QStringList l;
        for (const char* t : texts)
            l << QString::fromUtf8(t);
        return l;
    };
    switch (format) {
    case pf::Logical:
        return list({"так", "ні"});
    case pf::Scale:
        // The scale adds its ten entries only to an empty list; a list that has entries is
        // returned unchanged.
        if (!entries.isEmpty())
            return entries;
        return list({"1:500", "1:1000", "1:2000", "1:5000", "1:10000", "1:25000", "1:50000", "1:100000",
                     "1:200000", "1:300000"});
    case pf::AccuracyClass:
        return entries + list({"I", "II", "III", "IV"});
    case pf::TraverseAccuracy:
        return entries + list({"1:1000", "1:2000", "1:3000", "1:4000"});
    case pf::CountObjects:
        return entries + list({"1", "2", "3", "4", "5"});
    case pf::CountPoints:
        return entries + list({"4", "5", "6", "7", "8", "9"});
    case pf::Percent:
        return entries + list({"0%", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"});
    default:
        return entries;
    }
}

ParamReading ReadParamText(int format, bool variableCoefficient, const QString& text,
                           const QStringList& entries) {
    // A variable coefficient is read from the whole text, without the cut. An entry text is read
    // by TxtToFloat; any other text must be a number.
    if (variableCoefficient) {
        if (entries.contains(text))
            return {true, core::TxtToFloat(text, 0), {}};
        return strictNumber(text);
    }
    // Sums are accepted without a value, so nothing is stored for them.
    if (isSum(format))
        return {true, std::nullopt, {}};
    QString cut = text.trimmed();
    if (const qsizetype blank = cut.indexOf(QLatin1Char(' ')); blank >= 0)
        cut.truncate(blank);
    // Both the raw and the trimmed text are looked up among the entries, but the tolerant reader
    // gets the cut text.
    if (entries.contains(text) || entries.contains(text.trimmed()))
        return {true, tolerant(format, cut), {}};

    // The logical format is never refused: a text outside the list still reads as 1 for "так" and
    // 0 otherwise.
    if (format == pf::Logical)
        return {true, tolerant(format, cut), {}};
    if (cut.isEmpty())
        return {true, 0.0, {}};
    // Roman numerals are tried first; when RomanToInt gives no positive value, the cut text must
    // be a whole number, else the message names both readings.
    if (isRoman(format)) {
        if (const int roman = core::RomanToInt(cut); roman > 0)
            return {true, double(roman), {}};
        ParamReading r = strictWhole(cut);
        if (!r.ok)
            r.message = QStringLiteral("\"%1\" не є ні римським числом, ні цілим числом").arg(cut);
        return r;
    }
    if (afterColon(format)) {
        // "1:500" reads as 500 from the part after the colon; a text without a colon must be a
        // whole number itself, so "500" also gives 500.
        const qsizetype colon = cut.indexOf(QLatin1Char(':'));
        return strictWhole(colon >= 0 ? cut.mid(colon + 1) : cut);
    }
    // "30%" reads as 30. The percent is read as a fraction, not a whole number, so "12.5%" gives
    // 12.5.
    if (format == pf::Percent && cut.endsWith(QLatin1Char('%')))
        cut.chop(1);
    if (isWhole(format))
        return strictWhole(cut);
    return strictNumber(cut);
}

QStringList PriceSuggestions(double sumFull) {
    // Example for 12345.678: 12345, 12340, 12300, 12346, 12345.7 and 12345.68. The first three
    // truncate toward zero, so they move up for negative sums.
    const double values[] = {
        std::trunc(sumFull),
        std::trunc(sumFull / 10) * 10,
        std::trunc(sumFull / 100) * 100,
        core::RoundDecimalHalfEven(sumFull, 0),
        core::RoundDecimalHalfEven(sumFull, 1),
        core::RoundDecimalHalfEven(sumFull, 2),
    };
    QStringList texts;
    for (double v : values)
        texts << core::FormatFloat(QStringLiteral("0.00"), v);
    return texts;
}

} // namespace velta::estimates
