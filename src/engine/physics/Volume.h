// The space that a collider takes up in the world, and the questions that triggers and casts ask of it. It is built
// from a world matrix, so mirrored, sheared and flattened boxes are all exact.
#pragma once

#include <optional>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"

namespace loam {

// A box rounded by a radius. A sphere has no edges, and a point has neither.
struct Volume {
    // Of the bounds along the world's axes.
    Vec3 HalfSize() const;
    // The point itself when it lies inside.
    Vec3 ClosestPoint(const Vec3& point) const;
    bool Overlaps(const Volume& other) const { return FirstTouch(Vec3(0), other).has_value(); }
    // The fraction of the move after which it first touches the other; 0 when it already does.
    std::optional<float> FirstTouch(const Vec3& move, const Volume& other) const;

    Vec3 center{0};
    // From the centre to the middle of three faces.
    glm::mat3 halfEdges{0};
    float radius = 0;
};

}  // namespace loam
