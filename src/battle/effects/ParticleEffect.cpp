/*
 * Plays a tree of particle systems as one effect: each system that stops makes ReportIfStopped
 * look at the whole tree, and the callback runs once none is left playing. ParticleEffect uses
 * that callback to switch its own object off.
 */
#include "battle/effects/ParticleEffect.h"

namespace loam {

LOAM_REGISTER(ParticleSystemEvent);
LOAM_REGISTER(ParticleEffect);

std::vector<ParticleSystem*> ParticleSystemEvent::Systems() const {
    if (!m_ParticleSystem) return {};
    return m_ParticleSystem->GetObject().GetAllInChildren<ParticleSystem>();
}

void ParticleSystemEvent::Play() {
    for (ParticleSystem* system : Systems()) {
        system->onStopped.Set(*this, [this] { ReportIfStopped(); });
        system->Play();
    }
    // With no systems all_of holds for the empty list, so this call is what reports the end.
    ReportIfStopped();
}

void ParticleSystemEvent::Play(Action onComplete) {
    // Set before Play, which may report the end before it returns.
    onParticleSystemStopped = std::move(onComplete);
    Play();
}

void ParticleSystemEvent::ReportIfStopped() {
    if (!std::ranges::all_of(Systems(), &ParticleSystem::IsStopped)) return;
    // A copy, since the callback may play the effect again with another.
    if (const Action onStopped = onParticleSystemStopped) onStopped();
}

void ParticleSystemEvent::Stop() {
    for (ParticleSystem* system : Systems()) system->Stop();
}

void ParticleSystemEvent::Simulate(float time) {
    for (ParticleSystem* system : Systems()) system->Simulate(time);
}

void ParticleEffect::Show(const Vec3& pos) {
    Hide();
    GetObject().SetPosition(pos);
    GetObject().SetActive(true);
    Play([this] { Hide(); });
}

}  // namespace loam
