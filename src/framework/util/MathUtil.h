// Stateless geometry, easing and ballistics, in single precision.
#pragma once

#include <numbers>
#include <vector>

#include "engine/core/Math.h"

namespace loam {

namespace MathUtil {

inline constexpr float DIV_180 = 1 / 180.f, DIV_PI = std::numbers::inv_pi_v<float>;

constexpr float RadToDeg(float radian) {
    return radian * 180 * DIV_PI;
}
constexpr float DegToRad(float degree) {
    return degree * std::numbers::pi_v<float> * DIV_180;
}
// Each component wrapped into 0 to 360.
template <class V>
V AngleRange360(const V& angles) {
    return glm::clamp(angles - glm::floor(angles / 360.f) * 360.f, 0.f, 360.f);
}

// The foot of the perpendicular from p onto the line through a and b; a when the two coincide.
Vec2 Project2D(Vec2 a, Vec2 b, Vec2 p);
// For a point that lies on the line.
bool IsPointOnLineSegment(Vec2 a, Vec2 b, Vec2 p);
// Where a circle meets a segment, the point nearer to lineB first. A touching point may lie beyond the segment.
std::vector<Vec2> GetCircleLineIntersetions(Vec2 lineA, Vec2 lineB, Vec2 center, float radius);
// The cells of the grid line, both ends included.
std::vector<Vec2i> GetBlesenhamPositions(Vec2i from, Vec2i to);

}  // namespace MathUtil

namespace Easing2D {
// Overshoots `max` by an amount that grows with s, then settles on it.
Vec2 BackOut(float t, float total, Vec2 min, Vec2 max, float s);
}  // namespace Easing2D

namespace PhysUtil {

struct Launch {
    Vec3 direction{0};
    float speed = 0;
};

// The launch that reaches the target after `time` seconds under the world's gravity; all zero for a time of 0 or less.
Launch GetVectorSpeedFromTime(const Vec3& posStart, const Vec3& posTarget, float time);

}  // namespace PhysUtil
}  // namespace loam
