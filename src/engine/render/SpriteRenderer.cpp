/*
 * Draws a sprite as a plain quad, or nine-sliced once a size is set, cut to the upright rectangle
 * of its mask.
 */
#include "engine/render/SpriteRenderer.h"

namespace loam {

LOAM_REGISTER(SpriteMask);
LOAM_REGISTER(SpriteRenderer);

Rect SpriteMask::WorldRect() const {
    const Mat4& toWorld = GetObject().LocalToWorld();
    // The box around the turned rectangle: a unit square turned by 45 degrees gives 0.71 + 0.71 =
    // 1.41 a side.
    const Vec2 size = glm::abs(Vec2(toWorld[0])) * m_Size.x + glm::abs(Vec2(toWorld[1])) * m_Size.y;
    return {Vec2(toWorld[3]) - size / 2.f, size};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!m_Sprite) return;
    Mat4 toWorld = GetObject().LocalToWorld();
    if (m_FlipX) toWorld[0] = -toWorld[0];
    if (m_FlipY) toWorld[1] = -toWorld[1];

    const std::optional<Rect> outerClip = list.clip;
    if (m_Mask && m_Mask->IsActiveAndEnabled())
        list.clip = outerClip ? outerClip->Intersect(m_Mask->WorldRect()) : m_Mask->WorldRect();

    list.Use(GetMaterial(), m_Sprite->texture);
    if (m_Size == Vec2(0)) {
        list.AddQuad(toWorld, m_Sprite->Bounds(), m_Sprite->uv, GetColor());
    } else {
        if (!m_Stretched) m_Stretched = std::make_unique<Stretched>();
        Stretched& stretched = *m_Stretched;
        // A new version marks the memo as out of date. The stored shape starts with a null sprite,
        // so the first draw differs from it.
        if (const std::tuple shape{m_Sprite, m_Size, GetColor()}; shape != stretched.shape) {
            stretched.shape = shape;
            ++stretched.version;
        }
        list.AddSliced(toWorld, {-m_Sprite->pivot * m_Size, m_Size}, *m_Sprite, 1 / m_Sprite->pixelsPerUnit, GetColor(),
                       &stretched.memo, stretched.version);
    }
    // The list outlives this draw, so the mask must not cut what comes next.
    list.clip = outerClip;
}

}  // namespace loam
