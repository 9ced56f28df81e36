// The main() of the report engine's tests: a QGuiApplication, as text is
// measured with real fonts, and the Ukrainian number format the tests assume.

#include "core/number_format.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    velta::core::NumberFormat::setCurrent(velta::core::NumberFormat::ukrainian());
    return RUN_ALL_TESTS();
}
