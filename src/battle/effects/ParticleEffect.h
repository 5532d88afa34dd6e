// A particle system, and those below it, played as one effect that reports its end.
#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"

namespace loam {

class ParticleSystemEvent : public Component {
public:
    // Without a particle system the effect is over at once.
    void Play();
    void Play(Action onComplete);
    void Stop();
    void Simulate(float time);

    // Called when the last system of an effect that was played has stopped.
    Action onParticleSystemStopped;

    LOAM_FIELDS(Component, m_ParticleSystem)

private:
    std::vector<ParticleSystem*> Systems() const;
    void ReportIfStopped();

    Handle<ParticleSystem> m_ParticleSystem;
};

// A burst from a pool, which hides itself when it is over.
class ParticleEffect : public ParticleSystemEvent {
public:
    bool IsVisible() const { return GetObject().IsActive(); }
    void Show(const Vec3& pos);
    void Hide() { GetObject().SetActive(false); }
};

}  // namespace loam
