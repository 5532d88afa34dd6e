/*
 * Clips rectangles, blends colours and rotations, and turns Euler angles into rotations and back,
 * changing degrees to radians for glm.
 */
#include "engine/core/Math.h"

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

namespace loam {

Rect Rect::Intersect(const Rect& other) const {
    const Vec2 low = glm::max(min, other.min);
    // Rectangles that do not meet get a size of 0: x from 0 to 2 against 5 to 6 gives 2 - 5 = -3,
    // raised to 0.
    return {low, glm::max(glm::min(Max(), other.Max()) - low, Vec2(0))};
}

Color Lerp(const Color& from, const Color& to, float t) {
    return Color::FromVec(Lerp(from.ToVec(), to.ToVec(), t));
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, t));
}

Quat FromEuler(const Vec3& degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) * AboutZ(degrees.z);
}

Vec3 ToEuler(const Quat& rotation) {
    Vec3 radians;
    // The YXZ order must match the product in FromEuler.
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), radians.y, radians.x, radians.z);
    return glm::degrees(radians);
}

Quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
}

}  // namespace loam
