#include "battle/stage/PostEffectRoundHorizon.h"

#include <limits>

#include "engine/render/Screen.h"

namespace loam {

LOAM_REGISTER(PostEffectRoundHorizon);

void PostEffectRoundHorizon::OnAwake() {
    if (!m_Material) return;
    m_Offset = m_Material.GetVector("_Offset");
    m_Scale = m_Material.GetFloat("_Scale");
    m_Weight = Clamp01(m_Material.GetFloat("_Weight"));
    m_OriginY = m_Material.GetFloat("_OriginY");
    m_ScaleX = m_Material.GetFloat("_ScaleX");
}

Vec2 PostEffectRoundHorizon::ViewportToSrcUV(Vec2 vp) const {
    const float aspect = Screen::Aspect();
    const Vec2 flat = (vp - 0.5f) / m_Scale + 0.5f + m_Offset;
    const Vec2 fromOrigin(aspect * (flat.x - 0.5f), flat.y + m_OriginY);
    const float angle = std::atan2(fromOrigin.x, fromOrigin.y);
    const Vec2 bent((m_OriginY + 1) * (angle / m_ScaleX) / aspect + 0.5f, glm::length(fromOrigin) - m_OriginY);
    return Lerp(flat, bent, m_Weight);
}

Vec2 PostEffectRoundHorizon::ViewportToDestUV(Vec2 uv) const {
    const float aspect = Screen::Aspect();
    const float angle = m_ScaleX * (uv.x - 0.5f) * aspect / (m_OriginY + 1), radius = uv.y + m_OriginY;
    const Vec2 bent(radius * std::sin(angle) / aspect + 0.5f, radius * std::cos(angle) - m_OriginY);
    return (Lerp(uv, bent - m_Offset, m_Weight) - 0.5f) * m_Scale + 0.5f;
}

Vec3 PostEffectRoundHorizon::ScreenToWorldPoint(Vec2 screenPosition, const Camera& camera, float distance) const {
    return camera.ViewportToWorld({ViewportToSrcUV(camera.ScreenToViewport({screenPosition, 0})), distance});
}

Vec3 PostEffectRoundHorizon::WorldToScreenSpaceCameraPoint(const Vec3& worldPosition, const Camera& camera,
                                                           const Canvas& canvas) const {
    const Vec2 shown = ViewportToDestUV(camera.WorldToViewport(worldPosition));
    return {Canvas::ScreenToLocal(canvas.GetObject(), shown * Vec2(Screen::Size())), 0};
}

Rect PostEffectRoundHorizon::SourceRegion(const Rect& output) const {
    // The extremes lie at the corners, and where the lower edge comes nearest to the bend's centre.
    const Vec2 max = output.Max();
    const float middle = std::clamp(0.5f - m_Offset.x * m_Scale, output.min.x, max.x);
    Vec2 low(std::numeric_limits<float>::max()), high = -low;
    for (const float x : {output.min.x, middle, max.x}) {
        for (const float y : {output.min.y, max.y}) {
            const Vec2 source = ViewportToSrcUV({x, y});
            low = glm::min(low, source);
            high = glm::max(high, source);
        }
    }
    return {low, high - low};
}

Vec2 PostEffectRoundHorizon::SourceResolution(const Rect& output) const {
    // At full detail a pixel of the picture shows as one of the screen's in the middle of the battlefield; the bend
    // already enlarges it by a fifth across at the top, and shrinks it below. Flat colour with thick outlines, enlarged
    // by a ninth more, looks the same, and the world, most of a battle's painting, then costs a fifth less to paint and
    // to keep.
    constexpr float Detail = 0.9f;
    return SourceRegion(output).size * m_Scale / output.size * Detail;
}

}  // namespace loam
