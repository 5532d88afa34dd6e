// Bends the main camera's picture around a centre below the screen, and enlarges it. The two mappings mirror
// Shaders/RoundHorizon exactly, with the material's values as they were at creation; at weight 1 each is the other's
// inverse. Points are viewport points.
#pragma once

#include "engine/ui/Canvas.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIEffector.h"

namespace loam {

class PostEffectRoundHorizon : public SingletonBehaviour<PostEffectRoundHorizon>,
                               public ImageEffect,
                               public IPictureBend {
public:
    // The point of the unbent picture that shows at a point of the screen, and the reverse.
    Vec2 ViewportToSrcUV(Vec2 vp) const;
    Vec2 ViewportToDestUV(Vec2 uv) const;

    // The world point that shows at a screen position, `distance` in front of the camera.
    Vec3 ScreenToWorldPoint(Vec2 screenPosition, const Camera& camera, float distance = 0) const;
    // Where a world point shows, in the canvas's local space. The caller adds the world's curvature.
    Vec3 WorldToScreenSpaceCameraPoint(const Vec3& worldPosition, const Camera& camera, const Canvas& canvas) const;

    Vec2 BendViewportPoint(Vec2 viewport) const override { return ViewportToDestUV(viewport); }
    const Material* PrepareEffect() override { return &m_Material; }
    Rect SourceRegion(const Rect& output) const override;
    Vec2 SourceResolution(const Rect& output) const override;

    LOAM_FIELDS(Component, m_Material)

private:
    void OnAwake() override;

    Material m_Material;
    Vec2 m_Offset{0};
    float m_Scale = 1, m_Weight = 1, m_OriginY = 1, m_ScaleX = 1;
};

}  // namespace loam
