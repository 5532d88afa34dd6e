// The distances of a grid of pixels to a glyph's outline. The font library's own take several milliseconds a glyph,
// which stalls a page of Chinese, and waver along large curves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct FT_Outline_;

namespace loam {

struct DistanceField {
    // Covers the outline and `reach` pixels around it.
    DistanceField(FT_Outline_& outline, int reach);

    // The lower left corner, counted from the glyph's origin.
    Vec2i corner{0}, size{0};
    // Bottom row first: 128 on the outline, and 0 from `reach` outside it.
    std::vector<std::uint8_t> values;
};

}  // namespace loam
