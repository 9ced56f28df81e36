// The estimate's area in the unit of each parameter format, as the calculation and the header
// editor both put it into area parameters.

#include "calc/area_units.h"

#include "calc/model.h"

#include <gtest/gtest.h>

using namespace velta::calc;

TEST(AreaInFormat, EachAreaUnitByTheCalculationsRounding) {
    struct Case {
        int format;
        double area;
        std::optional<double> expected;
    } const cases[] = {
        {format::AreaSqM, 12345.67, 12345.67},
        {format::AreaHa, 12345.67, 1.234567}, // hectares are not rounded
        {format::AreaThousandHa, 12345.67, 0.0012},
        {format::AreaThousandHa, 12500.0, 0.0013}, // a half goes up
        {format::AreaThousandHa, 12449.99999999, 0.0012},
        {format::AreaMillionHa, 1.5e9, 0.15},
        {format::AreaMillionHa, 4.9e5, 0.0},
        {format::AreaHa, 0.0, 0.0},
        {format::PerimeterM, 100.0, std::nullopt},
        {format::CountObjects, 100.0, std::nullopt},
        {0, 100.0, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> v = AreaInFormat(c.format, c.area);
        ASSERT_EQ(v.has_value(), c.expected.has_value()) << c.format << " " << c.area;
        if (v)
            EXPECT_NEAR(*v, *c.expected, 1e-12) << c.format << " " << c.area;
    }
}
