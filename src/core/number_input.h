#pragma once
// Numbers as a person types them into a number field (a grid cell or an input of an editor), and
// the text such a field shows for a stored value, so that showing a value and reading it back
// gives the same value: a number never changes by being saved again.
//
// The reading is strict. The whole text must be the number: an optional sign, digits, at most one
// decimal mark (the program's separator, a comma or a full stop) and blanks or the program's
// thousands separator between digits. Letters, an exponent, a second mark, a value the column
// cannot hold and a negative quantity are refused with a message for the user; nothing is guessed.
// The text shown is plain decimal notation (never an exponent) with the digits the column keeps.

#include "core/number_format.h"

#include <QString>
#include <QVariant>

namespace velta::core {

// What a number column holds.
struct NumberColumn {
    enum class Kind {
        Real,       // DOUBLE PRECISION: every digit of the double is kept
        Integer,    // INTEGER: 32 bits
        BigInteger, // BIGINT: 64 bits
        // NUMERIC(precision, scale): `scale` decimals and precision - scale whole digits, no more
        // than fifteen digits in all (the values travel as doubles)
        Fixed,
    };
    Kind kind = Kind::Real;
    int precision = 18;
    int scale = 0;
    // False for quantities (an area, a length, a count), which are never negative.
    bool negative = true;

    static NumberColumn real(bool negative = true) { return {Kind::Real, 18, 0, negative}; }
    static NumberColumn integer(bool negative = true) { return {Kind::Integer, 10, 0, negative}; }
    static NumberColumn bigInteger(bool negative = true) { return {Kind::BigInteger, 19, 0, negative}; }
    static NumberColumn fixed(int precision, int scale, bool negative = true) {
        return {Kind::Fixed, precision, scale, negative};
    }
    // The column a stored value comes from, judged by its type: whole numbers are INTEGER or
    // BIGINT, everything else DOUBLE PRECISION.
    static NumberColumn of(const QVariant& value);
};

struct NumberReading {
    bool ok = false;
    // ok: the value to store; NULL for an empty text, an int for INTEGER, a qlonglong for BIGINT,
    // a double otherwise (a NUMERIC value already rounded at its scale, as the column keeps it).
    QVariant value;
    // Not ok: why the text is refused, with the text in it ("\"12,5 га\" не є числом").
    QString message;
};

NumberReading ReadNumber(const QString& text, const NumberColumn& column);
NumberReading ReadNumber(const QString& text, const NumberColumn& column, const NumberFormat& format);

// The text a number field shows for a stored value (empty for NULL), which ReadNumber reads back
// as the same value.
QString NumberInputText(const QVariant& value, const NumberColumn& column);
QString NumberInputText(const QVariant& value, const NumberColumn& column, const NumberFormat& format);

} // namespace velta::core
