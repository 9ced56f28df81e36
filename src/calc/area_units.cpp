/*
 * Converts an area in square metres into the unit that a parameter format names.
 */
#include "calc/area_units.h"

#include "calc/model.h"
#include "core/rounding.h"

namespace velta::calc {

std::optional<double> AreaInFormat(int format, double area) {
    switch (format) {
    case format::AreaSqM:
        return area;
    case format::AreaHa:
        return area / 10000;
    case format::AreaThousandHa:
        // For example, 12,345,678 m² is 1234.5678 ha, or 1.2345678 thousand ha, which is stored as
        // 1.2346.
        return core::RoundHalfUp(area / 10000 / 1000, -4);
    case format::AreaMillionHa:
        return core::RoundHalfUp(area / 10000 / 1000 / 1000, -4);
    default:
        return std::nullopt;
    }
}

} // namespace velta::calc
