// Overflow-checked integer arithmetic: the edges named one by one, then
// every pair of a set of awkward values against an independent reckoning in
// floating point.

#include "core/checked_int.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace velta::core;

namespace {

// kMin is one further from zero than kMax, so neither -kMin nor kMin / -1 fits.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

enum class Operation { Add, Sub, Mul };

// Calls the checked function for op; the trailing nullopt is reached only for a value outside the
// enumeration.
std::optional<qint64> apply(Operation op, qint64 a, qint64 b) {
    switch (op) {
    case Operation::Add:
        return checkedAdd(a, b);
    case Operation::Sub:
        return checkedSub(a, b);
    case Operation::Mul:
        return checkedMul(a, b);
    }
    return std::nullopt;
}

// Gives the operator sign, for failure messages.
const char* name(Operation op) {
    return op == Operation::Add ? "+" : op == Operation::Sub ? "-" : "*";
}

// Each case names one boundary: a result landing exactly on kMax or kMin fits, and one step past
// it gives nullopt. kMin + kMax is -1 because kMin is one larger in size. 3037000500² is
// 9223372037000250000, just past kMax = 9223372036854775807. 2^32 × 2^31 = 2^63 overflows, while
// its negation is exactly kMin.
TEST(CheckedInt, EdgesOfTheRange) {
    struct Case {
        Operation op;
        qint64 a;
        qint64 b;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {Operation::Add, 2, 3, 5},
        {Operation::Add, kMax, 0, kMax},
        {Operation::Add, kMax, 1, std::nullopt},
        {Operation::Add, kMax, -1, kMax - 1},
        {Operation::Add, kMin, -1, std::nullopt},
        {Operation::Add, kMin, kMax, -1},
        {Operation::Add, kMax, kMax, std::nullopt},
        {Operation::Add, kMin, kMin, std::nullopt},
        {Operation::Sub, 2, 3, -1},
        {Operation::Sub, kMin, 1, std::nullopt},
        {Operation::Sub, kMin, -1, kMin + 1},
        {Operation::Sub, 0, kMin, std::nullopt}, // -kMin is one past kMax
        {Operation::Sub, -1, kMin, kMax},
        {Operation::Sub, kMax, -1, std::nullopt},
        {Operation::Sub, kMax, kMax, 0},
        {Operation::Mul, 6, -7, -42},
        {Operation::Mul, 0, kMin, 0},
        {Operation::Mul, kMin, 1, kMin},
        {Operation::Mul, kMin, -1, std::nullopt},
        {Operation::Mul, -1, kMin, std::nullopt},
        {Operation::Mul, kMax, -1, -kMax},
        {Operation::Mul, 3037000499, 3037000499, qint64(9223372030926249001)}, // the largest square
        {Operation::Mul, 3037000500, 3037000500, std::nullopt},
        {Operation::Mul, -3037000499, 3037000499, qint64(-9223372030926249001)},
        {Operation::Mul, qint64(1) << 32, qint64(1) << 30, qint64(1) << 62},
        {Operation::Mul, qint64(1) << 32, qint64(1) << 31, std::nullopt},
        {Operation::Mul, -(qint64(1) << 32), qint64(1) << 31, kMin},
        {Operation::Mul, qint64(1) << 32, -(qint64(1) << 31), kMin},
        {Operation::Mul, kMin / 2, 2, kMin},
        {Operation::Mul, kMin / 2, -2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(c.op, c.a, c.b), c.expected) << c.a << ' ' << name(c.op) << ' ' << c.b;
}

// The values are small numbers, the square edge, fractions of kMax, and powers of two from 2^30 to
// 2^62, each with -1, 0 and +1. All of these are then negated, and kMin and kMin + 1 are added.
TEST(CheckedInt, AgreesWithFloatingPointOnEveryPair) {
    std::vector<qint64> values = {0,          1,          2,        3,        7,        1000,
                                  3037000499, 3037000500, kMax / 2, kMax / 3, kMax - 1, kMax};
    for (int bits : {30, 31, 32, 33, 62})
        for (qint64 delta : {-1, 0, 1})
            values.push_back((qint64(1) << bits) + delta);
    // The size is taken before the loop, since pushing the negatives grows the vector the loop
    // reads.
    const size_t positives = values.size();
    for (size_t i = 0; i < positives; ++i)
        values.push_back(-values[i]);
    values.push_back(kMin);
    values.push_back(kMin + 1);

    // Doubles carry 53 bits, so a result is known to fit (or not) only
    // clear of the ends of the range; near them the inverse operation
    // settles it exactly.
    const double limit = std::ldexp(1.0, 63);
    // Doubles just below and just above 2^63 are 2^10 and 2^11 apart, so the rounding of operands
    // and result stays under this margin. Results within the margin of the limit are judged only
    // by the inverse check below.
    const double margin = std::ldexp(1.0, 12);
    for (Operation op : {Operation::Add, Operation::Sub, Operation::Mul}) {
        for (qint64 a : values) {
            for (qint64 b : values) {
                const double x = static_cast<double>(a);
                const double y = static_cast<double>(b);
                const double exact = op == Operation::Add ? x + y : op == Operation::Sub ? x - y : x * y;
                const std::optional<qint64> r = apply(op, a, b);
                const auto where = [&] { return testing::Message() << a << ' ' << name(op) << ' ' << b; };
                if (std::fabs(exact) < limit - margin) {
                    ASSERT_TRUE(r.has_value()) << where();
                    // A relative error of 1e-15 covers the double's own rounding, and the margin
                    // covers results converted near the ends.
                    EXPECT_LE(std::fabs(static_cast<double>(*r) - exact), std::fabs(exact) * 1e-15 + margin)
                        << where();
                } else if (std::fabs(exact) > limit + margin) {
                    EXPECT_FALSE(r.has_value()) << where();
                }
                // The inverse check runs on every result that fit, including those inside the band
                // the floating-point test leaves open.
                if (!r)
                    continue;
                // The result taken back gives the operand it came from.
                if (op == Operation::Add) {
                    EXPECT_EQ(checkedSub(*r, b), a) << where();
                } else if (op == Operation::Sub) {
                    EXPECT_EQ(checkedAdd(*r, b), a) << where();
                } else if (b != 0 && !(b == -1 && *r == kMin)) {
                    EXPECT_EQ(*r / b, a) << where();
                }
            }
        }
    }
}

} // namespace
