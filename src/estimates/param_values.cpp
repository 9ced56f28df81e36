/*
 * Converts a parameter value between its stored PValue and the text a row shows or a person types,
 * chosen by the parameter kind's format. ReadParamValue first handles variable coefficients, the
 * sum formats and logical rows. It then tries the whole trimmed text through readAs and, failing
 * that, its first word. readAs strips each format's decoration (Roman numerals, a "1:" prefix,
 * percent signs) and hands the number to readNumber, which rounds whole formats and keeps them
 * within int. ParamDisplayText goes the other way, ParamListText matches a value to a catalogue
 * list line, and FixedParamEntries gives the built-in drop-down entries; none of them shares
 * state.
 */
#include "estimates/param_values.h"

#include "core/number_input.h"
#include "core/number_text.h"
#include "core/text_functions.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace velta::estimates {

namespace {

using Outcome = ParamReading::Outcome;
namespace pf = param_format;

// Area values are shown rounded to four digits by ParamDisplayText.
bool isArea(int f) {
    return f == pf::AreaSqM || f == pf::AreaHa || f == pf::AreaThousandHa || f == pf::AreaMillionHa;
}

// Quantities of the land and of the work are never negative.
bool isQuantity(int f) {
    // Every format numbered from Category through Percent counts, so this depends on the order of
    // the format constants.
    return f >= pf::Category && f <= pf::Percent;
}

bool isWhole(int f) {
    return f == pf::Integer || f == pf::CountObjects || f == pf::CountPoints || f == pf::Scale ||
           f == pf::TraverseAccuracy || f == pf::Category || f == pf::AccuracyClass;
}

ParamReading value(const QVariant& v) {
    return {Outcome::Value, v, {}};
}

ParamReading refused(const QString& message) {
    return {Outcome::Refused, {}, message};
}

// A number in the user's or the formula format; whole formats take the nearest integer, as the
// program's integer reader does (halves to even).
ParamReading readNumber(const QString& text, int format) {
    const core::NumberReading r = core::ReadNumber(text, core::NumberColumn::real(!isQuantity(format)));
    if (!r.ok)
        return refused(r.message);
    // A NULL reading passes through unchanged, and formats that are not whole keep the number as
    // read.
    if (r.value.isNull() || !isWhole(format))
        return value(r.value);
    // Rounds to the nearest whole under the default rounding mode, e.g. 2.5 gives 2 and 3.5 gives
    // 4.
    const double whole = std::nearbyint(r.value.toDouble());
    // A whole value beyond the int range is refused instead of stored.
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min())
        return refused(QStringLiteral("\"%1\": завелике число").arg(text));
    return value(QVariant(double(whole)));
}

// One reading of a candidate text by the format.
ParamReading readAs(const QString& text, int format) {
    switch (format) {
    case pf::Category:
    case pf::AccuracyClass: {
        // A Roman numeral is tried first; a result of 0 or less means the text was not one.
        if (const int roman = core::RomanToInt(text); roman > 0)
            return value(QVariant(double(roman)));
        // Values outside the numerals are shown in digits and read back the same way.
        const ParamReading digits = readNumber(text, format);
        if (digits.ok())
            return digits;
        return refused(QStringLiteral("\"%1\" не є римським числом від I до XX").arg(text));
    }
    case pf::Scale:
    case pf::TraverseAccuracy: {
        // "1:2000" reads as 2000; a text without a colon is read whole.
        const int colon = int(text.indexOf(QLatin1Char(':')));
        return readNumber(colon < 0 ? text : text.mid(colon + 1).trimmed(), format);
    }
    case pf::Percent: {
        QString number = text;
        // "50 %" and "50%%" both become "50"; a lone "%" leaves nothing and is refused, not stored
        // as NULL.
        while (number.endsWith(QLatin1Char('%')))
            number = number.chopped(1).trimmed();
        if (number.isEmpty())
            return refused(QStringLiteral("\"%1\" не є числом").arg(text));
        return readNumber(number, format);
    }
    default:
        return readNumber(text, format);
    }
}

} // namespace

QString ParamDisplayText(const QVariant& pValue, const ParamRow& row) {
    const int format = row.format.value_or(pf::Fraction);
    // A NULL value, or any value but exactly 1, shows "ні".
    if (!row.variableCoefficient && format == pf::Logical)
        return !pValue.isNull() && pValue.toDouble() == 1.0 ? QStringLiteral("так") : QStringLiteral("ні");
    if (pValue.isNull())
        return {};
    const double v = pValue.toDouble();
    if (row.variableCoefficient)
        return core::GeneralText(v);
    switch (format) {
    case pf::Category:
        return core::IntToRoman(int(std::lround(v)));
    case pf::AccuracyClass:
        if (v == 1 || v == 2 || v == 3 || v == 4)
            return core::IntToRoman(int(v));
        return core::GeneralText(v);
    case pf::TraverseAccuracy:
        return QStringLiteral("1:") + core::GeneralText(v);
    case pf::Percent:
        return core::GeneralText(v) + QLatin1Char('%');
    default:
        if (isArea(format))
            return core::GeneralText(core::RoundDigits(v, 4));
        return core::GeneralText(v);
    }
}

QStringList ParamListLines(const QString& listParam) {
    QStringList lines;
    // Accepts CR LF, lone CR or lone LF as line ends.
    for (const QString& line : listParam.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

std::optional<QString> ParamListText(const QString& listParam, const QVariant& pValue) {
    if (pValue.isNull())
        return std::nullopt;
    const QString key = core::GeneralText(pValue.toDouble());
    for (const QString& line : ParamListLines(listParam)) {
        if (!line.startsWith(key))
            continue;
        // "1" must not take the line of 10 or of 1,5.
        const QString rest = line.mid(key.size());
        // For key "1", "10 - ..." and "1,5 ..." are skipped, but "1 - проста" matches.
        const bool longerNumber =
            !rest.isEmpty() && (rest[0].isDigit() || ((rest[0] == u',' || rest[0] == u'.') &&
                                                      rest.size() > 1 && rest[1].isDigit()));
        if (!longerNumber)
            return line;
    }
    return std::nullopt;
}

ParamReading ReadParamValue(const QString& text, const ParamRow& row) {
    const QString trimmed = text.trimmed();
    if (row.variableCoefficient) {
        // A variable coefficient is read as a fraction whatever its kind's format, and has no
        // first-word fallback.
        return readNumber(trimmed, pf::Fraction);
    }
    const int format = row.format.value_or(pf::Fraction);
    if (format == pf::SumField || format == pf::SumCameral || format == pf::SumEstimate)
        return {Outcome::Keep, {}, {}};
    // Drop-down entries carry a word after the value: "2 - середня", "II (друга)".
    const QString first = trimmed.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    if (format == pf::Logical)
        return value(QVariant(first.toLower() == QStringLiteral("так") ? 1.0 : 0.0));
    if (trimmed.isEmpty())
        return value(QVariant());
    // The whole text first: "12 345" is one number with a thousands gap.
    const ParamReading whole = readAs(trimmed, format);
    // The first word is tried only when the text has more than one word; "12,5 га" fails whole and
    // then reads as 12,5. When both fail, the whole text's message is returned.
    if (whole.ok() || first == trimmed)
        return whole;
    const ParamReading cut = readAs(first, format);
    return cut.ok() ? cut : whole;
}

QStringList FixedParamEntries(int format, bool listEmpty) {
    switch (format) {
    case pf::Logical:
        return {QStringLiteral("так"), QStringLiteral("ні")};
    case pf::Scale:
        // Scales are offered only when the catalogue list is empty.
        if (!listEmpty)
            return {};
        return {"1:500",   "1:1000",  "1:2000",   "1:5000",   "1:10000",
                "1:25000", "1:50000", "1:100000", "1:200000", "1:300000"};
    case pf::AccuracyClass:
        return {"I", "II", "III", "IV"};
    case pf::TraverseAccuracy:
        return {"1:1000", "1:2000", "1:3000", "1:4000"};
    case pf::CountObjects:
        return {"1", "2", "3", "4", "5"};
    case pf::CountPoints:
        return {"4", "5", "6", "7", "8", "9"};
    case pf::Percent: {
        QStringList percents;
        // Eleven entries, from 0% to 100% in steps of 10.
        for (int p = 0; p <= 100; p += 10)
            percents << QString::number(p) + QLatin1Char('%');
        return percents;
    }
    default:
        return {};
    }
}

} // namespace velta::estimates
