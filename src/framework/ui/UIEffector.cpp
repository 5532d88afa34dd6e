/*
 * Hands out pooled flight effects and converts points seen by the two cameras into local positions
 * on this object. Both conversions go from world to viewport to screen to local space. The main
 * camera's path also adds the world's curvature before projection and the camera's picture bend
 * after it.
 */
#include "framework/ui/UIEffector.h"

#include "engine/render/Screen.h"
#include "framework/core/AppDef.h"
#include "framework/core/CameraManager.h"

namespace loam {

LOAM_REGISTER(UIEffector);

// A pool is made only for an authored template. Until then, or without one, the Assign methods
// return null.
void UIEffector::Started() {
    if (m_MoveIconEffect)
        m_MoveIconEffectPool = GenericPool<UIMoveIconEffect>::CreatePool(GetObject(), *m_MoveIconEffect, CountEffect);
    if (m_ParticleEffect)
        m_ParticleEffectPool = GenericPool<UIParticleEffect>::CreatePool(GetObject(), *m_ParticleEffect, CountEffect);
}

Handle<UIMoveIconEffect> UIEffector::AssignIconMoveEffect() {
    return m_MoveIconEffectPool.IsPooling() ? m_MoveIconEffectPool.Get() : nullptr;
}

Handle<UIParticleEffect> UIEffector::AssignParticleEffect() {
    return m_ParticleEffectPool.IsPooling() ? m_ParticleEffectPool.Get() : nullptr;
}

Vec3 UIEffector::MainCamPosToUIPos(const Vec3& posWorld) const {
    const Camera& camera = *CameraManager::Instance().MainCamera();
    const Vec2 viewport = camera.WorldToViewport(posWorld + CurvedWorldShift(camera, posWorld, AppDef::WorldCurvature));
    // The bend works on viewport points, so it has to follow the projection; a camera without one
    // uses the point as it is.
    const auto* bend = camera.GetObject().Get<IPictureBend>();
    return ViewportToUIPos(bend ? bend->BendViewportPoint(viewport) : viewport);
}

Vec3 UIEffector::PuzzleCamPosToUIPos(const Vec3& posPuzzle) const {
    return ViewportToUIPos(CameraManager::Instance().PuzzleCamera()->WorldToViewport(posPuzzle));
}

// The drop grows with the square of the depth along z: at depth 10 and curvature 0.01 a point
// sinks by 1, at depth 20 by 4.
Vec3 UIEffector::CurvedWorldShift(const Camera& camera, const Vec3& pos, float curvature) {
    const float depth = pos.z - camera.GetObject().Position().z;
    return {0, -depth * depth * curvature, 0};
}

Vec3 UIEffector::ViewportToUIPos(Vec2 viewport) const {
    // Scales 0 to 1 up to pixels, so 0.5 on a screen 1080 wide is 540.
    return Vec3(Canvas::ScreenToLocal(GetObject(), viewport * Vec2(Screen::Size())), 0);
}

}  // namespace loam
