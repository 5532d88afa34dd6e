// Pixels in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace loam {

struct Picture {
    // Throws ContentError, naming `name`, for bytes that are no picture.
    static Picture FromPng(std::string_view bytes, std::string_view name);
    std::string ToPng() const;

    // Counted from the lower left corner, like screen points. Throws std::out_of_range outside the picture.
    Color At(Vec2i point) const;

    Vec2i size{0};
    // Red, green, blue and alpha; bottom row first.
    std::vector<std::uint8_t> pixels;
};

}  // namespace loam
