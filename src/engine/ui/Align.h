// Where something sits in a larger rectangle.
#pragma once

#include "engine/core/Math.h"

namespace loam {

enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The share of the spare room that lies to the left and above.
inline Vec2 SpareBefore(Align align) {
    return Vec2(static_cast<int>(align) % 3, static_cast<int>(align) / 3) * 0.5f;
}

}  // namespace loam
