// Integer arithmetic that stops at the limits of its type instead of overflowing: that of an int is carried out in
// 64 bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace loam {

constexpr int Saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingAdd(int a, int b) {
    return Saturate(std::int64_t{a} + b);
}

// For balances, which are kept in 64 bits.
constexpr std::int64_t SaturatingAdd64(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > Max - b) return Max;
    if (b < 0 && a < Min - b) return Min;
    return a + b;
}

constexpr int SaturatingMultiply(int a, int b) {
    return Saturate(std::int64_t{a} * b);
}

// Truncates toward zero.
constexpr int PercentOf(int value, int percent) {
    return Saturate(std::int64_t{value} * percent / 100);
}

}  // namespace loam
