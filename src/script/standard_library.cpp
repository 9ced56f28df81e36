/*
 * Registers the script language's built-in functions (conversions, strings, arithmetic, dates and
 * a few others) with a Script, each under a declaration text and a category name.
 * registerStandardLibrary hands every entry to Script::addFunction through a small wrapper, and
 * the helpers in the anonymous namespace do the parsing and formatting those entries share. Every
 * failure is thrown as a ScriptError: a plain runtime fault, an EConvertError-class fault from the
 * Str-to conversions, a Limit fault when a size bound is reached, or a Raised fault from
 * RaiseException. Procedures with var parameters return an empty Value and hand their results back
 * by assigning into the argument vector.
 */
#include "script/standard_library.h"

#include "core/checked_int.h"
#include "core/number_format.h"
#include "core/number_text.h"
#include "script/script.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <limits>

namespace velta::script {
namespace {

using Args = std::vector<Value>;

// Builds a runtime-kind error with no offset and the default "Exception" class, so a script's
// plain except handler can catch it.
ScriptError fault(const QString& message) {
    return ScriptError(message);
}

// Guards float results: infinity or NaN from exp, pow, tan, x*x and similar becomes a script fault
// instead of a value that spreads into later arithmetic.
double finite(double d) {
    if (!std::isfinite(d))
        throw fault(QStringLiteral("Недопустима операція з плаваючою комою"));
    return d;
}

// Converts to a 64-bit integer by truncation toward zero. The ±9.2e18 bound sits just inside the
// qint64 range (about 9.22e18), so the cast below never gets an out-of-range value; NaN and
// infinity are refused by the same test.
qint64 truncated(double d) {
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
        throw fault(QStringLiteral("Число %1 за межами цілих чисел").arg(core::GeneralText(d)));
    return static_cast<qint64>(d);
}

// Reads a day-count value as a calendar date, rejecting any number that dateTimeFromDays cannot
// turn into a valid date; the time part is dropped.
QDate dateOf(const Value& v) {
    const QDateTime dt = dateTimeFromDays(v.toFloat());
    if (!dt.isValid())
        throw fault(QStringLiteral("Число %1 не є датою").arg(v.toString()));
    return dt.date();
}

// Same check as dateOf but keeps the time of day, for DecodeTime.
QTime timeOf(const Value& v) {
    const QDateTime dt = dateTimeFromDays(v.toFloat());
    if (!dt.isValid())
        throw fault(QStringLiteral("Число %1 не є датою").arg(v.toString()));
    return dt.time();
}

// Parses a date typed as three groups of digits and writes its day count to days; returns false
// and leaves days untouched on any failure.
bool readDate(const QString& text, double& days) {
    // The order of day, month and year follows the short date format; any
    // non-digit separates the parts.
    const QString format = core::NumberFormat::current().shortDateFormat.toLower();
    // The positions of the first d, m and y in the lowered short date format give the order of the
    // parts: with "dd.mm.yyyy" they are 0, 3 and 6, so the first group is the day.
    const int d = format.indexOf(QLatin1Char('d'));
    const int m = format.indexOf(QLatin1Char('m'));
    const int y = format.indexOf(QLatin1Char('y'));
    QStringList parts;
    QString current;
    // Splits on any non-digit run. A non-space, non-digit character before the first group makes
    // the text invalid, so "x5.3.24" fails while " 5.3.24" passes.
    for (QChar c : text.trimmed()) {
        if (c.isDigit()) {
            current += c;
        } else if (!current.isEmpty()) {
            parts << current;
            current.clear();
        } else if (!c.isSpace() && parts.isEmpty()) {
            return false;
        }
    }
    if (!current.isEmpty())
        parts << current;
    if (parts.size() != 3)
        return false;
    std::vector<std::pair<int, char>> order = {{d, 'd'}, {m, 'm'}, {y, 'y'}};
    // Sorting by position turns the format into an order of parts; a format missing one of the
    // letters gets position -1 and sorts first.
    std::sort(order.begin(), order.end());
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        // More than four digits in a group is refused before toInt, which keeps every part small.
        if (parts[i].size() > 4)
            return false;
        const int n = parts[i].toInt();
        (order[i].second == 'd' ? day : order[i].second == 'm' ? month : year) = n;
    }
    // Two-digit years pivot at 50: "5/3/24" gives 2024, "5/3/87" gives 1987.
    if (year < 100)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, month, day);
    // QDate rejects impossible days such as 31.02, so the function reports failure instead of
    // rolling over.
    if (!date.isValid())
        return false;
    days = daysFromDate(date);
    return true;
}

// Delphi's FormatDateTime specifiers: d dd ddd dddd m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz, "m" after an hour meaning minutes, / and : the
// separators, quoted text as it is.
QString formatDateTime(const QString& format, double days) {
    // Walks the pattern in runs of one letter ignoring case, so "dd" and "DD" both form a run of
    // two, and emits each run as a date or time field.
    const QDateTime dt = dateTimeFromDays(days);
    if (!dt.isValid())
        throw fault(QStringLiteral("Число %1 не є датою").arg(core::GeneralText(days)));
    const QDate date = dt.date();
    const QTime time = dt.time();
    const QLocale uk(QLocale::Ukrainian, QLocale::Ukraine);
    QString out;
    // Set after an hour field so that a following "m" or "mm" means minutes; spaces and ':' keep
    // it set, any other literal or a month field clears it.
    bool afterHour = false;
    const int n = static_cast<int>(format.size());
    for (int i = 0; i < n;) {
        const QChar c = format.at(i);
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < n && format.at(i + run).toLower() == lc)
            ++run;
        // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
        // pattern and ends the output.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = format.indexOf(c, i + 1);
            if (end < 0) {
                out += format.mid(i + 1);
                break;
            }
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (lc == QLatin1Char('d')) {
            // One d is the day without padding, two pad to two digits, three and four give the
            // short and long Ukrainian weekday names.
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            else if (run == 3)
                out += uk.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += uk.dayName(date.dayOfWeek(), QLocale::LongFormat);
        } else if (lc == QLatin1Char('m')) {
            // With "hh:mm" the h run sets afterHour, ':' keeps it, and "mm" then prints minutes;
            // "mmm" or longer after an hour still means a month name.
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(time.minute())
                                : QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
            } else if (run == 1) {
                out += QString::number(date.month());
            } else if (run == 2) {
                out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            } else if (run == 3) {
                // Standalone month names are the nominative forms, not the genitive ones used
                // inside a full date.
                out += uk.standaloneMonthName(date.month(), QLocale::ShortFormat);
            } else {
                out += uk.standaloneMonthName(date.month(), QLocale::LongFormat);
            }
            afterHour = false;
        } else if (lc == QLatin1Char('y')) {
            // One or two y give the year modulo 100 padded to two digits (2007 gives "07"); three
            // or more give the full year.
            out += run <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                            : QString::number(date.year());
        } else if (lc == QLatin1Char('h')) {
            out += run == 1 ? QString::number(time.hour())
                            : QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0'));
            // The hour branch skips the common afterHour reset at the end of the m branch and
            // continues directly, so the flag survives into the next run.
            afterHour = true;
            i += run;
            continue;
        } else if (lc == QLatin1Char('n')) {
            out += run == 1 ? QString::number(time.minute())
                            : QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
        } else if (lc == QLatin1Char('s')) {
            out += run == 1 ? QString::number(time.second())
                            : QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
        } else if (lc == QLatin1Char('z')) {
            // One or two z print milliseconds unpadded, three or more pad to three digits (7 ms
            // gives "007").
            out += run < 3 ? QString::number(time.msec())
                           : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
        } else if (c == QLatin1Char('/')) {
            // Each slash becomes a dot, one for each character in the run.
            out += QString(run, QLatin1Char('.'));
        } else {
            // Any other character run is copied as it stands.
            out += format.mid(i, run);
            if (!c.isSpace() && c != QLatin1Char(':'))
                afterHour = false;
        }
        i += run;
    }
    return out;
}

// Inserts the current thousands separator before every digit that has a multiple of three digits
// after it: "1234567" has 7 digits, so separators go before indexes 1 and 4, giving "1 234 567"
// when the separator is a space.
QString groupThousands(const QString& digits) {
    QString out;
    const QChar sep = core::NumberFormat::current().thousandSeparator;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += sep;
        out += digits.at(i);
    }
    return out;
}

// Formats with a fixed number of decimals using the current decimal separator, and optionally
// groups the whole part. Example: -1234.5 with precision 2 and grouping gives "-1234.50", the sign
// is split off, "1234" becomes "1 234", and the result is "-1 234,50" with a comma separator.
QString fixed(double value, int precision, bool grouped) {
    QString t = QString::number(value, 'f', precision);
    bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);
    const int dot = t.indexOf(QLatin1Char('.'));
    QString whole = dot >= 0 ? t.left(dot) : t;
    const QString frac = dot >= 0 ? t.mid(dot + 1) : QString();
    if (grouped)
        whole = groupThousands(whole);
    QString out = whole;
    if (!frac.isEmpty())
        out += core::NumberFormat::current().decimalSeparator + frac;
    return negative ? QLatin1Char('-') + out : out;
}

// Delphi's Format: %[index:][-][width][.precision]type with the types
// d u e f g n m s x p, and %%.
QString format(const QString& fmt, const Value& argsValue) {
    // Arguments come from an array's items; a single non-null value counts as one argument and a
    // null value as none, so "%d" with a null argument fails.
    std::vector<Value> args;
    if (argsValue.isArray())
        args = argsValue.arrayPtr()->items;
    else if (!argsValue.isNull())
        args.push_back(argsValue);
    QString out;
    // Index of the next argument to consume; an explicit "%N:" sets it, and later specifiers
    // continue from there.
    size_t next = 0;
    const int n = static_cast<int>(fmt.size());
    // Every malformed pattern, missing argument or argument of the wrong type throws this one
    // error naming the whole pattern.
    auto bad = [&] { return fault(QStringLiteral("Неправильний формат «%1»").arg(fmt)); };
    for (int i = 0; i < n; ++i) {
        const QChar c = fmt.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        // A lone '%' at the end of the pattern is malformed.
        if (++i >= n)
            throw bad();
        if (fmt.at(i) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        // Reads a run of decimal digits into value, reporting whether there were any; values above
        // 1000 are refused so widths, precisions and indexes stay small.
        auto number = [&](int& value) {
            bool any = false;
            value = 0;
            while (i < n && fmt.at(i).isDigit()) {
                value = value * 10 + fmt.at(i).digitValue();
                if (value > 1000)
                    throw bad();
                ++i;
                any = true;
            }
            return any;
        };
        int value = 0;
        const int start = i;
        // Digits followed by ':' are an argument index; otherwise the position rewinds so the same
        // digits are read again as the width.
        if (number(value) && i < n && fmt.at(i) == QLatin1Char(':')) {
            next = static_cast<size_t>(value);
            ++i;
        } else {
            i = start;
        }
        bool left = false;
        if (i < n && fmt.at(i) == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        int width = 0;
        number(width);
        // -1 means no precision given; each type below picks its own default.
        int precision = -1;
        if (i < n && fmt.at(i) == QLatin1Char('.')) {
            ++i;
            number(precision);
        }
        if (i >= n)
            throw bad();
        const QChar type = fmt.at(i).toLower();
        // Running out of arguments is malformed: "%d %d" with one argument throws on the second.
        if (next >= args.size())
            throw bad();
        const Value& a = args[next++];
        QString piece;
        // d and u demand an integer argument; a precision pads with zeros after any minus sign, so
        // -5 with "%.3d" gives "-005".
        if (type == QLatin1Char('d') || type == QLatin1Char('u')) {
            if (!a.isInteger())
                throw bad();
            piece = QString::number(a.toInt());
            if (precision > 0 && piece.size() < precision)
                piece = piece.startsWith(QLatin1Char('-'))
                            ? QLatin1Char('-') + piece.mid(1).rightJustified(precision, QLatin1Char('0'))
                            : piece.rightJustified(precision, QLatin1Char('0'));
        } else if (type == QLatin1Char('f') || type == QLatin1Char('n') || type == QLatin1Char('m')) {
            // f, n and m all use fixed-point with 2 decimals by default and at most 18; only n and
            // m group thousands. Example: "%5.2f" of 3.14159 gives "3.14" with the current
            // separator, then width 5 pads it to " 3.14".
            piece = fixed(a.toFloat(), precision < 0 ? 2 : std::min(precision, 18), type != QLatin1Char('f'));
        } else if (type == QLatin1Char('e')) {
            // Scientific notation with 15 decimals by default; a given precision counts
            // significant digits, so one fewer goes after the point.
            piece = QString::number(a.toFloat(), 'E', precision < 0 ? 15 : std::min(precision, 18) - 1);
            piece.replace(QLatin1Char('.'), core::NumberFormat::current().decimalSeparator);
        } else if (type == QLatin1Char('g')) {
            piece = core::GeneralText(a.toFloat());
        } else if (type == QLatin1Char('s')) {
            // A precision on s truncates the text to that many characters.
            piece = a.toString();
            if (precision >= 0)
                piece = piece.left(precision);
        } else if (type == QLatin1Char('x')) {
            if (!a.isInteger())
                throw bad();
            // Casting through quint64 makes negative integers print as their 64-bit two's
            // complement in upper-case hex.
            piece = QString::number(static_cast<quint64>(a.toInt()), 16).toUpper();
            if (precision > 0)
                piece = piece.rightJustified(precision, QLatin1Char('0'));
        } else {
            throw bad();
        }
        // Width pads with spaces, on the right when '-' was given, otherwise on the left; a longer
        // piece is never cut.
        if (piece.size() < width)
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
    }
    return out;
}

// Lowers the whole text, then raises every letter that follows a non-letter or starts the text:
// "о'браєн-ПЕТРО" becomes "О'Браєн-Петро".
QString nameCase(const QString& s) {
    QString out = s.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (c.isLetter()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    return out;
}

// Resizes a var argument in place: strings are cut or padded with spaces, anything else becomes an
// array of the given length. Negative lengths count as zero.
void setLength(Script& script, Value& target, qint64 length) {
    if (length < 0)
        length = 0;
    // A value that is neither array nor string takes the array branch and turns into an empty
    // array of the new length.
    if (target.isArray() || !target.isString()) {
        if (length > script.limits().maxArrayLength)
            throw ScriptError(QStringLiteral("Масив у сценарії звіту надто великий"), -1,
                              ScriptError::Kind::Limit);
        // A new array object is built with the old items, lower bound and default item copied
        // over, and then assigned to the target.
        auto a = std::make_shared<ValueArray>();
        if (target.isArray()) {
            a->items = target.arrayPtr()->items;
            a->low = target.arrayPtr()->low;
            a->defaultItem = target.arrayPtr()->defaultItem;
        }
        // New slots take the array's default item when it has one, otherwise an empty Value.
        const Value fill = a->defaultItem ? *a->defaultItem : Value();
        // The number of added items goes to chargeSteps; shrinking passes a negative count.
        script.chargeSteps(length - static_cast<qint64>(a->items.size()));
        a->items.resize(static_cast<size_t>(length), fill);
        target = Value(a);
        return;
    }
    if (length > script.limits().maxStringLength)
        throw ScriptError(QStringLiteral("Рядок у сценарії звіту надто довгий"), -1,
                          ScriptError::Kind::Limit);
    QString s = target.toString();
    // left cuts to length and leftJustified pads with spaces: "abc" set to 5 gives "abc  ", set to
    // 2 gives "ab".
    s = s.left(static_cast<int>(length)).leftJustified(static_cast<int>(length), QLatin1Char(' '));
    target = Value(s);
}

// Compares both arguments as floats and returns the chosen original Value; ties take the left one.
// A chosen string comes back as a float, so Max('10', 9) gives 10.0 while Min('3', 2) returns the
// integer 2 as it was.
Value minMax(const Args& a, bool wantMin) {
    Value x, y;
    const double l = a[0].toFloat();
    const double r = a[1].toFloat();
    const bool takeLeft = wantMin ? l <= r : l >= r;
    const Value& v = takeLeft ? a[0] : a[1];
    if (v.isString())
        return Value(v.toFloat());
    return v;
}

} // namespace

// Adds every built-in entry to the script; the category strings are the Ukrainian group names each
// function is listed under.
void registerStandardLibrary(Script& s) {
    const QString conv = QStringLiteral("Перетворення");
    const QString str = QStringLiteral("Рядки");
    const QString math = QStringLiteral("Математика");
    const QString dates = QStringLiteral("Дата і час");
    const QString other = QStringLiteral("Інші");
    // Wraps a two-argument body into the three-argument callable addFunction expects, discarding
    // the name argument; the declaration is passed as UTF-8 text.
    auto add = [&s](const char* decl, const QString& category, auto body) {
        s.addFunction(QString::fromUtf8(decl), category,
                      [body](Script& script, const QString&, Args& a) -> Value { return body(script, a); });
    };

    // ---- conversions ----
    add("function IntToStr(i: Integer): String", conv,
        [](Script&, Args& a) { return Value(QString::number(a[0].toInt())); });
    // Floats print through the program's general number text, so the result follows the same rules
    // as other numbers shown to the user.
    add("function FloatToStr(e: Extended): String", conv,
        [](Script&, Args& a) { return Value(core::GeneralText(a[0].toFloat())); });
    // Parsing that succeeds but yields a float, as with "1.5", is refused. Only the first 100
    // characters are quoted in the message, and the EConvertError class lets an "on E:
    // EConvertError" handler catch it.
    add("function StrToInt(s: String): Integer", conv, [](Script&, Args& a) {
        Value n;
        if (!Value::parseNumber(a[0].toString(), n) || !n.isInteger())
            throw ScriptError::ofClass(
                QStringLiteral("«%1» не є правильним цілим числом").arg(a[0].toString().left(100)),
                QStringLiteral("EConvertError"));
        return n;
    });
    add("function StrToInt64(s: String): Int64", conv, [](Script&, Args& a) {
        Value n;
        if (!Value::parseNumber(a[0].toString(), n) || !n.isInteger())
            throw ScriptError::ofClass(
                QStringLiteral("«%1» не є правильним цілим числом").arg(a[0].toString().left(100)),
                QStringLiteral("EConvertError"));
        return n;
    });
    // Any parsed number is accepted and returned as a float, integers included.
    add("function StrToFloat(s: String): Extended", conv, [](Script&, Args& a) {
        Value n;
        if (!Value::parseNumber(a[0].toString(), n))
            throw ScriptError::ofClass(
                QStringLiteral("«%1» не є правильним числом").arg(a[0].toString().left(100)),
                QStringLiteral("EConvertError"));
        return Value(n.toFloat());
    });
    // Dates follow the short date format order read by readDate, and the result is tagged as a
    // date value.
    add("function StrToDate(s: String): TDateTime", conv, [](Script&, Args& a) {
        double days = 0;
        if (!readDate(a[0].toString(), days))
            throw ScriptError::ofClass(
                QStringLiteral("«%1» не є правильною датою").arg(a[0].toString().left(100)),
                QStringLiteral("EConvertError"));
        return Value::date(days);
    });
    // The argument is floored so only the calendar day is shown.
    add("function DateToStr(e: Extended): String", conv,
        [](Script&, Args& a) { return Value(dateToText(std::floor(a[0].toFloat()))); });
    add("function TimeToStr(e: Extended): String", conv,
        [](Script&, Args& a) { return Value(timeToText(a[0].toFloat())); });
    add("function DateTimeToStr(e: Extended): String", conv,
        [](Script&, Args& a) { return Value(dateTimeToText(a[0].toFloat())); });
    // With UseBoolStrs the words True and False are returned; without it, -1 and 0, the numeric
    // forms of true and false.
    add("function BoolToStr(b: Boolean; UseBoolStrs: Boolean = True): String", conv, [](Script&, Args& a) {
        const bool b = a[0].toBool();
        if (a[1].toBool())
            return Value(b ? QStringLiteral("True") : QStringLiteral("False"));
        return Value(b ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    add("function StrToBool(s: String): Boolean", conv,
        [](Script&, Args& a) { return Value(a[0].toBool()); });
    add("function VarToStr(v: Variant): String", conv,
        [](Script&, Args& a) { return Value(a[0].toString()); });
    // ValidInt and ValidFloat apply the same tests as StrToInt and StrToFloat but return the
    // result instead of throwing.
    add("function ValidInt(cInt: String): Boolean", conv, [](Script&, Args& a) {
        Value n;
        return Value(Value::parseNumber(a[0].toString(), n) && n.isInteger());
    });
    add("function ValidFloat(cFlt: String): Boolean", conv, [](Script&, Args& a) {
        Value n;
        return Value(Value::parseNumber(a[0].toString(), n));
    });
    add("function ValidDate(cDate: String): Boolean", conv, [](Script&, Args& a) {
        double d = 0;
        return Value(readDate(a[0].toString(), d));
    });
    // Patterns "0.00", "#,##0.00": the program's one pattern formatter, halves away from zero.
    add("function FormatFloat(Fmt: String; Value: Extended): String", conv,
        [](Script&, Args& a) { return Value(core::FormatFloat(a[0].toString(), a[1].toFloat())); });
    // Uses the pattern walker above, so an invalid day count throws a runtime fault, not an
    // EConvertError.
    add("function FormatDateTime(Fmt: String; DateTime: TDateTime): String", conv,
        [](Script&, Args& a) { return Value(formatDateTime(a[0].toString(), a[1].toFloat())); });
    // The second argument may be an array or a single value; see format for how each becomes the
    // argument list.
    add("function Format(Fmt: String; Args: array of const): String", conv,
        [](Script&, Args& a) { return Value(format(a[0].toString(), a[1])); });

    // ---- strings ----
    add("function Length(s: Variant): Integer", str, [](Script&, Args& a) {
        // Arrays report their item count; everything else is measured as text in UTF-16 code
        // units.
        if (a[0].isArray())
            return Value(static_cast<qint64>(a[0].arrayPtr()->items.size()));
        return Value(static_cast<qint64>(a[0].toString().size()));
    });
    // Positions are 1-based; a start below 1 counts as 1, and a start beyond the end or a
    // non-positive count gives an empty string. Copy('abcdef', 2, 3) gives "bcd".
    add("function Copy(s: String; from, count: Integer): String", str, [](Script&, Args& a) {
        const QString t = a[0].toString();
        qint64 from = a[1].toInt();
        const qint64 count = a[2].toInt();
        if (from < 1)
            from = 1;
        if (count <= 0 || from > t.size())
            return Value(QString());
        return Value(t.mid(static_cast<int>(from - 1), static_cast<int>(std::min<qint64>(count, t.size()))));
    });
    add("function Pos(substr, s: String): Integer", str, [](Script&, Args& a) {
        // indexOf returns -1 when not found, so the +1 yields 0 for absent text and a 1-based
        // position otherwise.
        return Value(static_cast<qint64>(a[1].toString().indexOf(a[0].toString()) + 1));
    });
    // Deletes in the var string only when the start lies inside it and the count is positive;
    // otherwise the string is written back unchanged.
    add("procedure Delete(var s: String; from, count: Integer)", str, [](Script&, Args& a) {
        QString t = a[0].toString();
        const qint64 from = a[1].toInt();
        const qint64 count = a[2].toInt();
        if (from >= 1 && from <= t.size() && count > 0)
            t.remove(static_cast<int>(from - 1), static_cast<int>(std::min<qint64>(count, t.size())));
        a[0] = Value(t);
        return Value();
    });
    // The insert position is clamped to 1..length+1, so 0 inserts at the front and a too-large
    // value appends. The combined length is checked against the script's limit before the insert.
    add("procedure Insert(s: String; var s2: String; pos: Integer)", str, [](Script& script, Args& a) {
        QString t = a[1].toString();
        qint64 pos = std::clamp<qint64>(a[2].toInt(), 1, t.size() + 1);
        if (static_cast<qint64>(t.size()) + a[0].toString().size() > script.limits().maxStringLength)
            throw ScriptError(QStringLiteral("Рядок у сценарії звіту надто довгий"), -1,
                              ScriptError::Kind::Limit);
        t.insert(static_cast<int>(pos - 1), a[0].toString());
        a[1] = Value(t);
        return Value();
    });
    add("function Trim(s: String): String", str,
        [](Script&, Args& a) { return Value(a[0].toString().trimmed()); });
    // The leading and trailing variants are done by hand because only Trim uses QString::trimmed,
    // which strips both ends at once.
    add("function TrimLeft(s: String): String", str, [](Script&, Args& a) {
        const QString t = a[0].toString();
        int i = 0;
        while (i < t.size() && t.at(i).isSpace())
            ++i;
        return Value(t.mid(i));
    });
    add("function TrimRight(s: String): String", str, [](Script&, Args& a) {
        QString t = a[0].toString();
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        return Value(t);
    });
    // Templates hold Cyrillic text, so both families change every letter.
    add("function UpperCase(s: String): String", str,
        [](Script&, Args& a) { return Value(a[0].toString().toUpper()); });
    add("function LowerCase(s: String): String", str,
        [](Script&, Args& a) { return Value(a[0].toString().toLower()); });
    add("function AnsiUpperCase(s: String): String", str,
        [](Script&, Args& a) { return Value(a[0].toString().toUpper()); });
    add("function AnsiLowerCase(s: String): String", str,
        [](Script&, Args& a) { return Value(a[0].toString().toLower()); });
    // The case-insensitive result is reduced to -1, 0 or 1 whatever magnitude compare returns.
    add("function CompareText(s1, s2: String): Integer", str, [](Script&, Args& a) {
        const int c = a[0].toString().compare(a[1].toString(), Qt::CaseInsensitive);
        return Value(c < 0 ? -1 : (c > 0 ? 1 : 0));
    });
    add("function NameCase(s: String): String", str,
        [](Script&, Args& a) { return Value(nameCase(a[0].toString())); });
    // Only codes 0..0xFFFF are accepted, each producing a single UTF-16 code unit.
    add("function Chr(i: Integer): Char", str, [](Script&, Args& a) {
        const qint64 code = a[0].toInt();
        if (code < 0 || code > 0xFFFF)
            throw fault(QStringLiteral("Код символу %1 неможливий").arg(code));
        return Value(QString(QChar(static_cast<char16_t>(code))));
    });
    // A string yields the code of its first UTF-16 unit and an empty string is a fault; any other
    // value is returned as an integer.
    add("function Ord(ch: Variant): Integer", str, [](Script&, Args& a) {
        if (a[0].isString()) {
            const QString t = a[0].toString();
            if (t.isEmpty())
                throw fault(QStringLiteral("Ord потребує символу"));
            return Value(static_cast<qint64>(t.at(0).unicode()));
        }
        return Value(a[0].toInt());
    });
    // Works on both strings and arrays; see setLength for the size limits and the fill rules.
    add("procedure SetLength(var S: Variant; L: Integer)", str, [](Script& script, Args& a) {
        setLength(script, a[0], a[1].toInt());
        return Value();
    });

    // ---- arithmetic ----
    add("function Int(e: Extended): Extended", math,
        [](Script&, Args& a) { return Value(std::trunc(a[0].toFloat())); });
    // Keeps the sign of the argument: Frac(-2.75) is -0.75.
    add("function Frac(X: Extended): Extended", math, [](Script&, Args& a) {
        const double x = a[0].toFloat();
        return Value(x - std::trunc(x));
    });
    // Round sends an exact half to the even neighbour, as the language does.
    add("function Round(e: Extended): Int64", math,
        [](Script&, Args& a) { return Value(truncated(std::nearbyint(a[0].toFloat()))); });
    // Truncates toward zero; values beyond the Int64 range throw instead of wrapping.
    add("function Trunc(e: Extended): Int64", math,
        [](Script&, Args& a) { return Value(truncated(a[0].toFloat())); });
    // The most negative Int64 has no positive counterpart, so its absolute value is returned as a
    // float; other integers stay integers.
    add("function Abs(e: Variant): Variant", math, [](Script&, Args& a) {
        if (a[0].isInteger()) {
            const qint64 i = a[0].toInt();
            if (i == std::numeric_limits<qint64>::min())
                return Value(-static_cast<double>(i));
            return Value(i < 0 ? -i : i);
        }
        return Value(std::fabs(a[0].toFloat()));
    });
    add("function Sqrt(e: Extended): Extended", math, [](Script&, Args& a) {
        const double x = a[0].toFloat();
        if (x < 0)
            throw fault(QStringLiteral("Корінь з від'ємного числа"));
        return Value(std::sqrt(x));
    });
    // Integer squares stay integers while checkedMul succeeds; on overflow or a float argument the
    // square is computed as a float and checked for infinity.
    add("function Sqr(e: Extended): Extended", math, [](Script&, Args& a) {
        if (a[0].isInteger()) {
            const qint64 i = a[0].toInt();
            if (const auto r = core::checkedMul(i, i))
                return Value(*r);
        }
        const double x = a[0].toFloat();
        return Value(finite(x * x));
    });
    add("function Exp(e: Extended): Extended", math,
        [](Script&, Args& a) { return Value(finite(std::exp(a[0].toFloat()))); });
    // Zero and negative arguments are faults rather than returning -inf or NaN.
    add("function Ln(e: Extended): Extended", math, [](Script&, Args& a) {
        const double x = a[0].toFloat();
        if (x <= 0)
            throw fault(QStringLiteral("Логарифм недодатного числа"));
        return Value(std::log(x));
    });
    add("function Sin(e: Extended): Extended", math,
        [](Script&, Args& a) { return Value(finite(std::sin(a[0].toFloat()))); });
    add("function Cos(e: Extended): Extended", math,
        [](Script&, Args& a) { return Value(finite(std::cos(a[0].toFloat()))); });
    add("function Tan(X: Extended): Extended", math,
        [](Script&, Args& a) { return Value(finite(std::tan(a[0].toFloat()))); });
    add("function ArcTan(X: Extended): Extended", math,
        [](Script&, Args& a) { return Value(std::atan(a[0].toFloat())); });
    add("function Pi: Extended", math, [](Script&, Args&) { return Value(M_PI); });
    // Results such as Power(-8, 0.5), which is NaN, or huge powers that overflow become faults
    // through finite.
    add("function Power(Base, Exponent: Extended): Extended", math,
        [](Script&, Args& a) { return Value(finite(std::pow(a[0].toFloat(), a[1].toFloat()))); });
    add("function Min(A, B: Variant): Variant", math, [](Script&, Args& a) { return minMax(a, true); });
    add("function Max(A, B: Variant): Variant", math, [](Script&, Args& a) { return minMax(a, false); });

    // ---- dates ----
    add("function Date: TDateTime", dates,
        [](Script&, Args&) { return Value::date(daysFromDate(QDate::currentDate())); });
    // Time is the fraction of a day since midnight: 12:00 gives 43200000 / 86400000 = 0.5.
    add("function Time: TDateTime", dates,
        [](Script&, Args&) { return Value::date(QTime::currentTime().msecsSinceStartOfDay() / 86400000.0); });
    add("function Now: TDateTime", dates,
        [](Script&, Args&) { return Value::date(daysFromDateTime(QDateTime::currentDateTime())); });
    add("function DayOf(date: TDateTime): Integer", dates,
        [](Script&, Args& a) { return Value(dateOf(a[0]).day()); });
    add("function MonthOf(date: TDateTime): Integer", dates,
        [](Script&, Args& a) { return Value(dateOf(a[0]).month()); });
    add("function YearOf(date: TDateTime): Integer", dates,
        [](Script&, Args& a) { return Value(dateOf(a[0]).year()); });
    // Month shifts beyond ±120000 are refused; QDate::addMonths clamps the day to the target
    // month, and the time fraction of the argument is carried over unchanged.
    add("function IncMonth(date: TDateTime; months: Integer = 1): TDateTime", dates, [](Script&, Args& a) {
        const double days = a[0].toFloat();
        const qint64 months = a[1].toInt();
        if (months > 120000 || months < -120000)
            throw fault(QStringLiteral("Неправильна кількість місяців"));
        const QDate moved = dateOf(a[0]).addMonths(static_cast<int>(months));
        if (!moved.isValid())
            throw fault(QStringLiteral("Неправильна дата"));
        return Value::date(daysFromDate(moved) + (days - std::floor(days)));
    });
    add("function DaysBetween(ANow, AThen: TDateTime): Integer", dates, [](Script&, Args& a) {
        // A hair of tolerance so that a time of day computed in floats does
        // not lose a whole day.
        return Value(truncated(std::fabs(a[0].toFloat() - a[1].toFloat()) + 1e-9));
    });
    add("function IsLeapYear(Year: Word): Boolean", dates, [](Script&, Args& a) {
        const qint64 y = a[0].toInt();
        return Value((y % 4 == 0 && y % 100 != 0) || y % 400 == 0);
    });
    // Arguments are clamped only to keep the QDate constructor's int parameters small; the real
    // check is the year range 1..9999 plus QDate validity, and the message shows the unclamped
    // values as day.month.year.
    add("function EncodeDate(Year, Month, Day: Word): TDateTime", dates, [](Script&, Args& a) {
        const qint64 y = a[0].toInt(), m = a[1].toInt(), d = a[2].toInt();
        const QDate date(static_cast<int>(std::clamp<qint64>(y, 0, 100000)),
                         static_cast<int>(std::clamp<qint64>(m, 0, 13)),
                         static_cast<int>(std::clamp<qint64>(d, 0, 32)));
        if (y < 1 || y > 9999 || !date.isValid())
            throw fault(QStringLiteral("Неправильна дата %1.%2.%3").arg(d).arg(m).arg(y));
        return Value::date(daysFromDate(date));
    });
    // The three var outputs are filled from the decoded date; the time part of the argument is
    // ignored.
    add("procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)", dates, [](Script&, Args& a) {
        const QDate d = dateOf(a[0]);
        a[1] = Value(d.year());
        a[2] = Value(d.month());
        a[3] = Value(d.day());
        return Value();
    });
    // Each field is checked against its range, then the time becomes a day fraction: 12:30:00.000
    // gives 45000000 / 86400000 = 0.5208333.
    add("function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime", dates, [](Script&, Args& a) {
        const qint64 h = a[0].toInt(), m = a[1].toInt(), sec = a[2].toInt(), ms = a[3].toInt();
        if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59 || ms < 0 || ms > 999)
            throw fault(QStringLiteral("Неправильний час"));
        return Value::date((((h * 60 + m) * 60 + sec) * 1000 + ms) / 86400000.0);
    });
    // Fills hour, minute, second and millisecond into the four var arguments from the time of day
    // of the value.
    add("procedure DecodeTime(Time: TDateTime; var Hour, Min, Sec, MSec: Word)", dates, [](Script&, Args& a) {
        const QTime t = timeOf(a[0]);
        a[1] = Value(t.hour());
        a[2] = Value(t.minute());
        a[3] = Value(t.second());
        a[4] = Value(t.msec());
        return Value();
    });
    // Qt numbers Monday 1 through Sunday 7; the modulo shifts that to Sunday 1, Monday 2, up to
    // Saturday 7.
    add("function DayOfWeek(aDate: TDateTime): Integer", dates,
        [](Script&, Args& a) { return Value(dateOf(a[0]).dayOfWeek() % 7 + 1); }); // Sunday is 1
    // The QDate is built from clamped values so construction stays in range, but the original
    // month and year are what decide the fault.
    add("function DaysInMonth(nYear, nMonth: Integer): Integer", dates, [](Script&, Args& a) {
        const qint64 y = a[0].toInt(), m = a[1].toInt();
        const QDate d(static_cast<int>(std::clamp<qint64>(y, 1, 9999)),
                      static_cast<int>(std::clamp<qint64>(m, 1, 12)), 1);
        if (m < 1 || m > 12 || y < 1 || y > 9999)
            throw fault(QStringLiteral("Неправильний місяць"));
        return Value(d.daysInMonth());
    });

    // ---- others ----
    add("procedure Inc(var i: Variant; incr: Integer = 1)", other, [](Script&, Args& a) {
        // Integer plus integer stays an integer while checkedAdd does not overflow; an overflow or
        // a float operand falls back to float addition, and an infinite result is a fault.
        const auto r = a[0].isInteger() ? core::checkedAdd(a[0].toInt(), a[1].toInt()) : std::nullopt;
        if (r)
            a[0] = Value(*r);
        else
            a[0] = Value(finite(a[0].toFloat() + a[1].toFloat()));
        return Value();
    });
    add("procedure Dec(var i: Variant; decr: Integer = 1)", other, [](Script&, Args& a) {
        // Mirrors Inc with checkedSub: integer results while they fit, otherwise a float checked
        // by finite.
        const auto r = a[0].isInteger() ? core::checkedSub(a[0].toInt(), a[1].toInt()) : std::nullopt;
        if (r)
            a[0] = Value(*r);
        else
            a[0] = Value(finite(a[0].toFloat() - a[1].toFloat()));
        return Value();
    });
    // The interpreter evaluates IIF lazily itself; this entry lists it and
    // serves hosts that call it directly.
    add("function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant", other,
        [](Script&, Args& a) { return a[0].toBool() ? a[1] : a[2]; });
    // Returns the default text without asking anything.
    add("function InputBox(ACaption, APrompt, ADefault: String): String", other,
        [](Script&, Args& a) { return a[2]; });
    // Accepts the message and returns nothing, with no display of its own.
    add("procedure ShowMessage(Msg: Variant)", other, [](Script&, Args&) { return Value(); });
    // Throws the argument's text as a Raised error, which keeps the default "Exception" class for
    // except handlers.
    add("procedure RaiseException(Param: Variant)", other,
        [](Script&, Args& a) -> Value { throw ScriptError(a[0].toString(), -1, ScriptError::Kind::Raised); });
    // Returns whatever text the script holds as its last exception message.
    add("function ExceptionMessage: String", other,
        [](Script& script, Args&) { return Value(script.lastExceptionMessage()); });
}

} // namespace velta::script
