#include "core/number_input.h"

#include "core/number_text.h"
#include "core/variant_value.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velta::core {

namespace {

constexpr int kDoubleDigits = 15;

bool isGrouping(QChar c, const NumberFormat& format) {
    if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F))
        return true;
    // A comma or a full stop always marks decimals, whatever the regional grouping is.
    return c == format.thousandSeparator && c != u',' && c != u'.' && c != format.decimalSeparator;
}

bool isDecimalMark(QChar c, const NumberFormat& format) {
    return c == u',' || c == u'.' || c == format.decimalSeparator;
}

// The typed number taken apart: its sign and its digits before and after the mark.
struct Parts {
    bool negative = false;
    QString whole;
    QString fraction;
};

bool split(const QString& text, const NumberFormat& format, Parts& parts) {
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == QChar(0x2212)) {
        parts.negative = true;
        i = 1;
    } else if (text[0] == u'+') {
        i = 1;
    }
    bool mark = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            (mark ? parts.fraction : parts.whole).append(c);
        else if (isDecimalMark(c, format) && !mark)
            mark = true;
        else if (!isGrouping(c, format))
            return false; // a letter, an exponent, a second mark, a sign inside
    }
    return !parts.whole.isEmpty() || !parts.fraction.isEmpty();
}

QString withoutLeadingZeros(const QString& digits) {
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

QString withoutTrailingZeros(QString digits) {
    while (!digits.isEmpty() && digits.back() == u'0')
        digits.chop(1);
    return digits;
}

// Decimal digits rounded at `scale` decimals, halves away from zero (as the database rounds a
// value it stores into a NUMERIC column).
void roundAt(Parts& parts, int scale) {
    if (parts.fraction.size() <= scale)
        return;
    const bool up = parts.fraction[scale] >= u'5';
    parts.fraction.truncate(scale);
    if (!up)
        return;
    QString digits = parts.whole + parts.fraction;
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits[i] == u'9')
        digits[i--] = u'0';
    if (i >= 0)
        digits[i] = QChar(digits[i].unicode() + 1);
    else
        digits.prepend(u'1');
    parts.whole = digits.left(digits.size() - scale);
    parts.fraction = digits.right(scale);
}

NumberReading refused(const QString& message) {
    return {false, {}, message};
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

NumberColumn NumberColumn::of(const QVariant& value) {
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::ULongLong)
        return bigInteger();
    if (IsWholeNumber(value))
        return integer();
    return real();
}

NumberReading ReadNumber(const QString& text, const NumberColumn& column) {
    return ReadNumber(text, column, NumberFormat::current());
}

NumberReading ReadNumber(const QString& text, const NumberColumn& column, const NumberFormat& format) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {true, {}, {}};
    Parts parts;
    if (!split(trimmed, format, parts))
        return refused(quoted(trimmed) + QStringLiteral(" не є числом"));

    const bool whole =
        column.kind == NumberColumn::Kind::Integer || column.kind == NumberColumn::Kind::BigInteger;
    if (whole && !withoutTrailingZeros(parts.fraction).isEmpty())
        return refused(quoted(trimmed) + QStringLiteral(" не є цілим числом"));
    if (column.kind == NumberColumn::Kind::Fixed)
        roundAt(parts, column.scale);

    const QString significant = withoutLeadingZeros(parts.whole);
    const bool zero = significant.isEmpty() && withoutTrailingZeros(parts.fraction).isEmpty();
    if (parts.negative && !zero && !column.negative)
        return refused(QStringLiteral("Значення %1 не може бути від'ємним").arg(quoted(trimmed)));
    const QString tooLarge = QStringLiteral("Число %1 завелике для цього поля").arg(quoted(trimmed));

    if (whole) {
        bool ok = false;
        const QString digits = significant.isEmpty() ? QStringLiteral("0") : significant;
        const qint64 v = (parts.negative ? QLatin1Char('-') + digits : digits).toLongLong(&ok);
        if (!ok)
            return refused(tooLarge);
        if (column.kind == NumberColumn::Kind::Integer) {
            if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
                return refused(tooLarge);
            return {true, int(v), {}};
        }
        return {true, v, {}};
    }

    // Numbers travel to the database as doubles, which carry fifteen significant digits whole; a
    // NUMERIC value with more would not come back as it was typed.
    if (column.kind == NumberColumn::Kind::Fixed &&
        significant.size() > std::min(column.precision, kDoubleDigits) - column.scale)
        return refused(tooLarge);
    QByteArray plain =
        (parts.negative ? "-" : "") + (parts.whole.isEmpty() ? QByteArray("0") : parts.whole.toLatin1());
    if (!parts.fraction.isEmpty())
        plain += '.' + parts.fraction.toLatin1();
    bool ok = false;
    const double v = plain.toDouble(&ok);
    // Qt gives infinity for a magnitude beyond the range and 0 for one below the smallest step,
    // with ok false for both.
    if (!std::isfinite(v) || (!ok && v != 0))
        return refused(tooLarge);
    if (!ok || (v == 0 && !zero))
        return refused(QStringLiteral("Число %1 замале для цього поля").arg(quoted(trimmed)));
    return {true, v == 0 ? 0.0 : v, {}};
}

QString NumberInputText(const QVariant& value, const NumberColumn& column) {
    return NumberInputText(value, column, NumberFormat::current());
}

QString NumberInputText(const QVariant& value, const NumberColumn& column, const NumberFormat& format) {
    if (!value.isValid() || value.isNull())
        return {};
    if (column.kind == NumberColumn::Kind::Integer || column.kind == NumberColumn::Kind::BigInteger)
        return QString::number(value.toLongLong());
    double v = value.toDouble();
    if (!std::isfinite(v))
        return GeneralText(v, format.decimalSeparator);
    if (column.kind == NumberColumn::Kind::Fixed) {
        // The decimals the column keeps, no trailing zeros.
        QString text = QString::number(v, 'f', column.scale);
        if (text.contains(u'.')) {
            text = withoutTrailingZeros(text);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        if (text == QLatin1String("-0"))
            text = QStringLiteral("0");
        return text.replace(u'.', format.decimalSeparator);
    }
    if (v == 0)
        return QStringLiteral("0");
    // The shortest digits that read back as this very double, written out without an exponent.
    const QString e = QString::number(v, 'e', QLocale::FloatingPointShortest);
    const qsizetype at = e.indexOf(u'e');
    QString digits = e.left(at);
    const bool negative = digits.startsWith(u'-');
    digits.remove(u'-').remove(u'.');
    const int point = e.mid(at + 1).toInt() + 1; // digits before the decimal mark
    QString text;
    if (point <= 0)
        text = QStringLiteral("0") + format.decimalSeparator + QString(-point, u'0') + digits;
    else if (point >= digits.size())
        text = digits + QString(point - digits.size(), u'0');
    else
        text = digits.left(point) + format.decimalSeparator + digits.mid(point);
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace velta::core
