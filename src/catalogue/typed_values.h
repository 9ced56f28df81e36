#pragma once
// Strict readings of numbers a person typed or pasted where a wrong reading would store a wrong
// value: only a number in the current number format is accepted, anything else is reported.

#include <QString>

#include <optional>

namespace velta::catalogue {

// Blanks around the number allowed, an optional sign, digits with at most one decimal separator
// (the current format's), an optional exponent. Nothing else; no value for anything else.
std::optional<double> StrictNumber(const QString& text);
// Blanks around it allowed, an optional sign and digits within the 32-bit range.
std::optional<int> StrictInteger(const QString& text);

} // namespace velta::catalogue
