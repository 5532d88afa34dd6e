// One request for the tutorial's pointing hand.
#pragma once

#include "engine/core/Math.h"

namespace loam {

struct TutoUIPoint {
    // Where the hand points.
    enum class ArrowDir { None, Left, Right, Up, Down };
    static constexpr int CountDir = 4;

    // In the world.
    Vec3 pos{0};
    // Added on the canvas.
    Vec3 offsetUI{0};
    ArrowDir arrowDir = ArrowDir::None;
    // The hand's size and its bob against their own, for a hand that must fit a narrow room.
    float handScale = 1;

    bool operator==(const TutoUIPoint&) const = default;
};

}  // namespace loam
