#pragma once
// The estimate's area in the unit of a parameter kind's format. The calculation puts it into the
// area parameters of every section, and the header editor into those of the sections on show when
// the area is saved; both take it from here, so a parameter never holds two readings of one area.

#include <optional>

namespace velta::calc {

// `area` (square metres, the header's Area) in the unit of `format`: m² as it is, hectares as
// area / 10000, thousands and millions of hectares rounded up at four decimals by RoundHalfUp, as
// the calculation rounds every area it derives. None for a format that is no area.
std::optional<double> AreaInFormat(int format, double area);

} // namespace velta::calc
