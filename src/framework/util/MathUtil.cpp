/*
 * Works out projections, circle and grid lines, easing and launch velocities from the arguments
 * alone; only the launch also uses the world's gravity. The circle test builds on the projection
 * and then drops crossings outside the segment.
 */
#include "framework/util/MathUtil.h"

#include "engine/physics/Physics.h"

namespace loam {

Vec2 MathUtil::Project2D(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 direction = Normalized(b - a);
    return a + direction * glm::dot(p - a, direction);
}

bool MathUtil::IsPointOnLineSegment(Vec2 a, Vec2 b, Vec2 p) {
    // Tests only the box around a and b, which is enough for a point already on their line.
    return glm::clamp(p, glm::min(a, b), glm::max(a, b)) == p;
}

std::vector<Vec2> MathUtil::GetCircleLineIntersetions(Vec2 lineA, Vec2 lineB, Vec2 center, float radius) {
    const Vec2 foot = Project2D(lineA, lineB, center);
    const float distance = glm::distance(foot, center);
    if (radius < distance) return {};
    if (radius == distance) return {foot};

    // Half the chord by Pythagoras: radius 5 at distance 3 gives 4 either way from the foot.
    const Vec2 halfChord = Normalized(lineB - lineA) * std::sqrt(radius * radius - distance * distance);
    std::vector<Vec2> points;
    for (const Vec2& point : {foot + halfChord, foot - halfChord})
        if (IsPointOnLineSegment(lineA, lineB, point)) points.push_back(point);
    return points;
}

std::vector<Vec2i> MathUtil::GetBlesenhamPositions(Vec2i from, Vec2i to) {
    const Vec2i extent = glm::abs(to - from), step = glm::sign(to - from);
    const int along = extent.y < extent.x ? 0 : 1, across = 1 - along;
    std::vector<Vec2i> cells;
    int error = 2 * extent[across];
    // Steps once per cell along the longer axis; error decides when to step across. From (0,0) to
    // (3,1) it gives (0,0), (1,0), (2,1), (3,1), and equal ends give one cell.
    for (Vec2i cell = from; std::ssize(cells) <= extent[along]; cell[along] += step[along]) {
        cells.push_back(cell);
        if (error >= extent[along]) {
            cell[across] += step[across];
            error -= 2 * extent[along];
        }
        error += 2 * extent[across];
    }
    return cells;
}

Vec2 Easing2D::BackOut(float t, float total, Vec2 min, Vec2 max, float s) {
    // Runs from -1 to 0, so the result starts at min and ends exactly at max; total must not be
    // zero.
    const float u = t / total - 1;
    return Lerp(min, max, u * u * ((s + 1) * u + s) + 1);
}

PhysUtil::Launch PhysUtil::GetVectorSpeedFromTime(const Vec3& posStart, const Vec3& posTarget, float time) {
    if (time <= 0) return {};
    // Solves target = start + v * time + gravity * time² / 2 for v.
    const Vec3 velocity = (posTarget - posStart) / time - Physics::Gravity * time / 2.f;
    return {Normalized(velocity), glm::length(velocity)};
}

}  // namespace loam
