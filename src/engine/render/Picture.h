// Pixels in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace loam {

// Writes a row of a picture, from the left: red, green, blue and alpha for each pixel.
using RowReader = std::function<void(int rowFromTop, std::uint8_t* pixels)>;

// A PNG of `size` pixels, whose rows are asked for from the top down, once each, so that the caller need not hold a
// picture of its own. Throws std::runtime_error for a size without pixels.
std::string EncodePng(Vec2i size, const RowReader& readRow);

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
