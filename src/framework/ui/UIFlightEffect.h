// Effects that fly along a randomly bowed curve from a local position of the canvas to a world position of the
// interface. One is in flight while it is visible. The set-up calls hold for the next flight only.
#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIReactor.h"

namespace loam {

class UIFlightEffect : public UIElement {
public:
    // A point beside the start, up to a quarter of the way's length from it on each axis, and then the end.
    static std::vector<Vec3> GetFlickPath(const Vec3& posFrom, const Vec3& posTo);

    LOAM_FIELDS(UIElement, m_TrailRenderer, m_TrailStartWidth)

protected:
    // Appears at the start, and gives a new sequence that waits out the delay.
    Tween BeginFlight(const Vec3& posFrom);
    Tween FlyTo(const Vec3& posTo, float time);

    float m_DelayTime = 0;

private:
    Handle<TrailRenderer> m_TrailRenderer;
    float m_TrailStartWidth = 1;
    Tween m_Flight;
};

// Flies in unscaled time.
class UIMoveIconEffect : public UIFlightEffect {
public:
    Image* Icon() const { return m_Icon; }
    UIMoveIconEffect& SetIcon(const Sprite* sprite);
    UIMoveIconEffect& SetIconNativeSize();
    UIMoveIconEffect& SetDelay(float delay);
    UIMoveIconEffect& SetStartScale(float scale);
    UIMoveIconEffect& SetEndScale(float scale);
    UIMoveIconEffect& SetFadeOut(bool isFadeOut);
    void SetDefault();

    // `onStart` runs after the delay, and `onClose` on arrival.
    UIMoveIconEffect& Show(const Vec3& posFrom, const Vec3& posTo, float time, Action onStart = {},
                           Action onClose = {});

    LOAM_FIELDS(UIFlightEffect, m_Icon)

private:
    Handle<Image> m_Icon;
    float m_StartScale = 1, m_EndScale = 1;
    bool m_IsFadeOut = false;
};

// Flies in scaled time, and lingers a moment after `onClose` while its last sparks fade.
class UIParticleEffect : public UIFlightEffect {
public:
    UIParticleEffect& SetDelay(float delay);
    void SetDefault() { m_DelayTime = 0; }

    UIParticleEffect& Show(const Vec3& posFrom, const Vec3& posTo, float time, Action onClose = {});

    LOAM_FIELDS(UIFlightEffect, m_EffParticle)

private:
    void SetEmitting(bool isEmitting);

    Handle<ParticleSystem> m_EffParticle;
    Tween m_Linger;
};

}  // namespace loam
