#pragma once
// 64-bit integer arithmetic that tells when the exact result does not fit,
// instead of overflowing (which C++ leaves undefined). Written with plain
// comparisons so that every compiler the program is built with takes it; the
// script language uses it to carry on in floating point where an integer
// result would not fit.

#include <QtGlobal>

#include <limits>
#include <optional>

namespace velta::core {

// a + b, or nothing when it does not fit.
constexpr std::optional<qint64> checkedAdd(qint64 a, qint64 b) noexcept {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    if (b > 0 ? a > max - b : a < min - b)
        return std::nullopt;
    return a + b;
}

// a - b, or nothing when it does not fit.
constexpr std::optional<qint64> checkedSub(qint64 a, qint64 b) noexcept {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    if (b < 0 ? a > max + b : a < min + b)
        return std::nullopt;
    return a - b;
}

// a * b, or nothing when it does not fit.
constexpr std::optional<qint64> checkedMul(qint64 a, qint64 b) noexcept {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    // Factors below 2^31 in size cannot overflow; the formulas' numbers are
    // almost always such, and they skip the divisions below.
    constexpr qint64 small = qint64(1) << 31;
    if (a > -small && a < small && b > -small && b < small)
        return a * b;
    if (a == 0 || b == 0)
        return qint64(0);
    // Each bound is divided by a factor rather than the factors multiplied;
    // division truncates toward zero, which keeps every comparison exact.
    const bool fits = a > 0 ? (b > 0 ? a <= max / b : b >= min / a) : (b > 0 ? a >= min / b : b >= max / a);
    if (!fits)
        return std::nullopt;
    return a * b;
}

} // namespace velta::core
