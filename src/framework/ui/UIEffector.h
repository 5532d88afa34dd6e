// The hub of the icons and sparks that fly from the field or the board to a counter. Its object fills its canvas, so
// that the effects' local space is the canvas's.
#pragma once

#include "engine/render/Camera.h"
#include "framework/ui/UIFlightEffect.h"
#include "framework/util/GenericPool.h"

namespace loam {

// An effect on the main camera's object that moves what the camera sees.
class IPictureBend {
public:
    // Where a viewport point of the camera's own picture shows on the screen, as a viewport point.
    virtual Vec2 BendViewportPoint(Vec2 viewport) const = 0;

protected:
    ~IPictureBend() = default;
};

class UIEffector : public Component {
public:
    static constexpr int CountEffect = 100;

    // The next effect of the ring, which the caller skips when it is still visible. Null before the first frame.
    Handle<UIMoveIconEffect> AssignIconMoveEffect();
    Handle<UIParticleEffect> AssignParticleEffect();

    // Where a point of the field, or of the board, shows on the canvas.
    Vec3 MainCamPosToUIPos(const Vec3& posWorld) const;
    Vec3 PuzzleCamPosToUIPos(const Vec3& posPuzzle) const;
    static Vec3 CurvedWorldShift(const Camera& camera, const Vec3& pos, float curvature);

    LOAM_FIELDS(Component, m_MoveIconEffect, m_ParticleEffect)

protected:
    void Started() override;

private:
    Vec3 ViewportToUIPos(Vec2 viewport) const;

    Handle<UIMoveIconEffect> m_MoveIconEffect;
    Handle<UIParticleEffect> m_ParticleEffect;
    GenericPool<UIMoveIconEffect> m_MoveIconEffectPool;
    GenericPool<UIParticleEffect> m_ParticleEffectPool;
};

}  // namespace loam
