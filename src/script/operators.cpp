// The operators of the language over values: arithmetic that keeps
// integers while they fit and goes on in floating point when they do not,
// comparison across numbers, texts, dates and booleans, sets, and the
// boolean and bitwise operators.

#include "script/operators.h"

#include "core/checked_int.h"
#include "script/interpreter.h"

#include <cmath>
#include <limits>

namespace velta::script::runtime {

using ast::Op;

namespace {

// Gives the source spelling of an operator for error messages; the binary and unary forms of "+"
// and "-" share one spelling, and Op::None yields an empty string.
QString opText(Op op) {
    switch (op) {
    case Op::Add:
    case Op::Plus:
        return QStringLiteral("+");
    case Op::Sub:
    case Op::Neg:
        return QStringLiteral("-");
    case Op::Mul:
        return QStringLiteral("*");
    case Op::Div:
        return QStringLiteral("/");
    case Op::IntDiv:
        return QStringLiteral("div");
    case Op::Mod:
        return QStringLiteral("mod");
    case Op::And:
        return QStringLiteral("and");
    case Op::Or:
        return QStringLiteral("or");
    case Op::Xor:
        return QStringLiteral("xor");
    case Op::Shl:
        return QStringLiteral("shl");
    case Op::Shr:
        return QStringLiteral("shr");
    case Op::Eq:
        return QStringLiteral("=");
    case Op::Ne:
        return QStringLiteral("<>");
    case Op::Lt:
        return QStringLiteral("<");
    case Op::Gt:
        return QStringLiteral(">");
    case Op::Le:
        return QStringLiteral("<=");
    case Op::Ge:
        return QStringLiteral(">=");
    case Op::In:
        return QStringLiteral("in");
    case Op::Not:
        return QStringLiteral("not");
    case Op::None:
        break;
    }
    return QString();
}

// Every operand mismatch of a binary operator ends here, with a ScriptError naming the operator
// and the kinds of both operands.
[[noreturn]] void badOperands(Op op, const Value& a, const Value& b) {
    throw ScriptError(
        QStringLiteral("Операція «%1» неможлива для %2 і %3").arg(opText(op), a.kindName(), b.kindName()));
}

[[noreturn]] void badOperand(Op op, const Value& a) {
    throw ScriptError(QStringLiteral("Операція «%1» неможлива для %2").arg(opText(op), a.kindName()));
}

// Converts v to a number into out. Numbers pass unchanged, strings pass only when
// Value::parseNumber accepts them, and every other kind fails, so callers must check the result
// before reading out.
bool numeric(const Value& v, Value& out) {
    if (v.isNumber()) {
        out = v;
        return true;
    }
    if (v.isString())
        return Value::parseNumber(v.toString(), out);
    return false;
}

// Guards floating results: infinity or NaN becomes an EOverflow ScriptError, so such a value never
// reaches the script.
double checked(double d) {
    if (!std::isfinite(d))
        throw ScriptError::ofClass(QStringLiteral("Переповнення при обчисленні"),
                                   QStringLiteral("EOverflow"));
    return d;
}

Value concat(const QString& a, const QString& b, const Limits& limits) {
    // The length sum is taken in qint64 before any string is built, so a join past
    // limits.maxStringLength is refused without allocating it.
    if (static_cast<qint64>(a.size()) + b.size() > limits.maxStringLength)
        throw limitError(QStringLiteral("Рядок у сценарії звіту надто довгий"));
    return Value(a + b);
}

Value arithmetic(Op op, const Value& x, const Value& y) {
    const bool dates = x.isDate() || y.isDate();
    if (x.isInteger() && y.isInteger() && op != Op::Div) {
        const qint64 a = x.toInt();
        const qint64 b = y.toInt();
        switch (op) {
        case Op::Add:
            if (const auto r = core::checkedAdd(a, b))
                return Value(*r);
            // Two qint64 values sum to at most about 1.8e19 in magnitude, so the double result is
            // always finite and goes unchecked; the largest qint64 plus 1 becomes
            // 9.223372036854775808e18.
            return Value(static_cast<double>(a) + static_cast<double>(b));
        case Op::Sub:
            if (const auto r = core::checkedSub(a, b))
                return Value(*r);
            return Value(static_cast<double>(a) - static_cast<double>(b));
        case Op::Mul:
            if (const auto r = core::checkedMul(a, b))
                return Value(*r);
            return Value(checked(static_cast<double>(a) * static_cast<double>(b)));
        default:
            break;
        }
    }
    // "div" and "mod" take both operands through toInt, even when one of them is floating point.
    if (op == Op::IntDiv || op == Op::Mod) {
        const qint64 a = x.toInt();
        const qint64 b = y.toInt();
        if (b == 0)
            throw ScriptError::ofClass(QStringLiteral("Ділення на нуль"), QStringLiteral("EDivByZero"));
        if (b == -1) // the one case where the quotient overflows
            return op == Op::Mod ? Value(qint64(0)) : Value(static_cast<qint64>(0 - static_cast<quint64>(a)));
        // C++ division truncates toward zero: -7 div 2 is -3 and -7 mod 2 is -1, the remainder
        // taking the sign of the dividend.
        return op == Op::Mod ? Value(a % b) : Value(a / b);
    }
    const double a = x.toFloat();
    const double b = y.toFloat();
    switch (op) {
    case Op::Add:
        // A date plus a number, in either order, stays a date.
        return dates ? Value::date(checked(a + b)) : Value(checked(a + b));
    case Op::Sub:
        // Only a date minus a non-date stays a date; a date minus a date, or a number minus a
        // date, gives a plain number.
        if (x.isDate() && !y.isDate())
            return Value::date(checked(a - b));
        return Value(checked(a - b));
    case Op::Mul:
        return Value(checked(a * b));
    case Op::Div:
        if (b == 0.0)
            throw ScriptError::ofClass(QStringLiteral("Ділення на нуль"), QStringLiteral("EZeroDivide"));
        return Value(checked(a / b));
    default:
        break;
    }
    // Reached by any operator that has no arithmetic meaning.
    badOperands(op, x, y);
}

} // namespace

bool compare(const Value& a, const Value& b, int& result) {
    // Booleans order like integers, and the pair falls back to floating comparison as soon as
    // either side is floating, so 2 against 2.5 gives -1.
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    const bool an = a.isNumber() || a.isBoolean();
    const bool bn = b.isNumber() || b.isBoolean();
    if (an && bn) {
        if ((a.isInteger() || a.isBoolean()) && (b.isInteger() || b.isBoolean()))
            result = sign(a.toInt(), b.toInt());
        else
            result = sign(a.toFloat(), b.toFloat());
        return true;
    }
    if (a.isString() && b.isString()) {
        // QString::compare by default is case-sensitive and orders by UTF-16 code unit, so "B"
        // sorts before "a".
        const int c = a.toString().compare(b.toString());
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
        return true;
    }
    // A text that reads as a number compares numerically, so "10" > 9; otherwise both sides
    // compare by their text forms.
    if ((a.isString() && bn) || (an && b.isString())) {
        Value x, y;
        if (numeric(a, x) && numeric(b, y))
            return compare(x, y, result);
        const int c = a.toString().compare(b.toString());
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
        return true;
    }
    if ((a.isObject() && b.isObject()) || (a.isArray() && b.isArray())) {
        // Objects and arrays have no order: result reports only whether the two are ==, and false
        // is still returned, so binaryOp refuses "<", ">" and the like on them.
        result = a == b ? 0 : 1;
        return false;
    }
    return false;
}

bool equal(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if ((a.isObject() && b.isObject()) || (a.isArray() && b.isArray()))
        return a == b;
    // Pairs that compare cannot order count as unequal, so "=" on them gives false rather than an
    // error.
    int c = 0;
    return compare(a, b, c) && c == 0;
}

Value binaryOp(Op op, const Value& a, const Value& b, const Limits& limits) {
    switch (op) {
    case Op::Eq:
        return Value(equal(a, b));
    case Op::Ne:
        return Value(!equal(a, b));
    case Op::Lt:
    case Op::Gt:
    case Op::Le:
    case Op::Ge: {
        // Any ordering comparison with Null is false, Null <= Null included.
        if (a.isNull() || b.isNull())
            return Value(false);
        int c = 0;
        if (!compare(a, b, c))
            badOperands(op, a, b);
        switch (op) {
        case Op::Lt:
            return Value(c < 0);
        case Op::Gt:
            return Value(c > 0);
        case Op::Le:
            return Value(c <= 0);
        default:
            return Value(c >= 0);
        }
    }
    case Op::In: {
        if (!b.isArray())
            badOperands(op, a, b);
        // A linear scan with the same equality as "=", so an array holding the text "2" contains
        // the integer 2.
        for (const Value& item : b.arrayPtr()->items)
            if (equal(a, item))
                return Value(true);
        return Value(false);
    }
    case Op::And:
    case Op::Or:
    case Op::Xor: {
        // Null in either operand of a logical or bitwise operator yields Null, not false.
        if (a.isNull() || b.isNull())
            return Value();
        if (a.isBoolean() && b.isBoolean()) {
            const bool x = a.toBool();
            const bool y = b.toBool();
            return Value(op == Op::And ? (x && y) : op == Op::Or ? (x || y) : (x != y));
        }
        // Once either side is an integer, both act bitwise through toInt; floats, strings and
        // other kinds are refused.
        if (!(a.isInteger() || a.isBoolean()) || !(b.isInteger() || b.isBoolean()))
            badOperands(op, a, b);
        const qint64 x = a.toInt();
        const qint64 y = b.toInt();
        return Value(op == Op::And ? (x & y) : op == Op::Or ? (x | y) : (x ^ y));
    }
    case Op::Shl:
    case Op::Shr: {
        if (a.isNull() || b.isNull())
            return Value();
        if (!a.isInteger() || !b.isInteger())
            badOperands(op, a, b);
        // Shifting the unsigned form makes "shr" fill with zeros, and the count keeps only its low
        // six bits, so 1 shl 65 equals 1 shl 1, which is 2, and a count of -1 acts as 63.
        const quint64 x = static_cast<quint64>(a.toInt());
        const int n = static_cast<int>(b.toInt() & 63);
        return Value(static_cast<qint64>(op == Op::Shl ? (x << n) : (x >> n)));
    }
    default:
        break;
    }
    // Only arithmetic operators get this far, and Null on either side gives Null.
    if (a.isNull() || b.isNull())
        return Value();
    // With a text on either side, two texts always join, so "2" + "3" is "23", while "2" + 3 is 5.
    if (op == Op::Add && (a.isString() || b.isString())) {
        if (a.isString() && b.isString())
            return concat(a.toString(), b.toString(), limits);
        if (a.isArray() || a.isObject() || b.isArray() || b.isObject())
            badOperands(op, a, b);
        Value x, y;
        if (numeric(a, x) && numeric(b, y))
            return arithmetic(op, x, y);
        // A text and a number that is no number: the templates mean the text.
        return concat(a.toString(), b.toString(), limits);
    }
    Value x, y;
    if (!numeric(a, x) || !numeric(b, y))
        badOperands(op, a, b);
    return arithmetic(op, x, y);
}

// Null yields Null for every unary operator; "not" of a boolean negates it, and of an integer
// flips every bit, so not 0 is -1.
Value unaryOp(Op op, const Value& v) {
    if (v.isNull())
        return Value();
    if (op == Op::Not) {
        if (v.isBoolean())
            return Value(!v.toBool());
        if (v.isInteger())
            return Value(~v.toInt());
        badOperand(op, v);
    }
    Value n;
    if (!numeric(v, n))
        badOperand(op, v);
    // Unary plus still converts, so +"5" yields the number 5.
    if (op == Op::Plus)
        return n;
    if (n.isInteger()) {
        const qint64 i = n.toInt();
        // Negating the smallest qint64 does not fit, so that one value goes to floating point as
        // 9.223372036854775808e18.
        if (i == std::numeric_limits<qint64>::min())
            return Value(-static_cast<double>(i));
        return Value(-i);
    }
    return Value(-n.toFloat());
}

} // namespace velta::script::runtime
