// Integer arithmetic that is carried out in 64 bits and stops at the limits of an int.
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

constexpr int SaturatingMultiply(int a, int b) {
    return Saturate(std::int64_t{a} * b);
}

// Truncates toward zero.
constexpr int PercentOf(int value, int percent) {
    return Saturate(std::int64_t{value} * percent / 100);
}

}  // namespace loam
