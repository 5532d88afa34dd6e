// Vectors, colours and rectangles. Space is left-handed: +X right, +Y up, +Z away from the camera.
// Angles are degrees. A positive turn about Z is counter-clockwise on screen, one about X looks down.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace loam {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Straight (not premultiplied) RGBA, each from 0 to 1. White unless said otherwise.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static Color FromVec(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    Vec4 ToVec() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle from its lower-left corner.
struct Rect {
    Vec2 min{0};
    Vec2 size{0};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < Max().x && p.y < Max().y; }
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

inline float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

// The nearest of 0 to 255 for a share from 0 to 1.
inline std::uint8_t ToByte(float share) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): it is never negative, and lround is a call for every vertex
    return static_cast<std::uint8_t>(Clamp01(share) * 255 + 0.5f);
}

// None of these clamps t.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
Color Lerp(const Color& from, const Color& to, float t);
Quat Lerp(const Quat& from, const Quat& to, float t);

// The unit vector, or zero for a vector too short to have a direction.
template <class V>
V Normalized(const V& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : V(0);
}

// Euler angles turn about Z, then X, then Y.
Quat FromEuler(const Vec3& degrees);
Vec3 ToEuler(const Quat& rotation);
Quat AboutZ(float degrees);

}  // namespace loam
