// Triangles in the order in which they are painted, merged into as few batches as that order allows. Building a list
// needs no graphics context.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace loam {

// A corner in the space of the transform that it is added with.
struct Corner {
    Vec3 position{0};
    Vec2 uv{0};
    Color color;
};

class DrawList {
public:
    // What the following triangles are painted with. A null texture is plain white.
    void Use(const Material& material, const Texture* texture);
    void AddTriangles(const Mat4& toWorld, std::span<const Corner> corners, std::span<const std::uint16_t> indices);
    void AddQuad(const Mat4& toWorld, const Rect& rect, const Rect& uv, const Color& color);

    // Multiplies the alpha of all that is added. Whoever changes it, or the clip, restores it afterwards.
    float opacity = 1;
    // Nothing is painted outside this rectangle of world X and Y. Orthographic views only.
    std::optional<Rect> clip;
};

}  // namespace loam
