/*
 * Walks chains of unit templates and plays a gimmick's hop and effect. Effect starts the particles
 * and the animation together, and a routine calls back once both are complete.
 */
#include "battle/units/UnitGimmick.h"

#include "framework/core/ResManager.h"

namespace loam {

LOAM_REGISTER(UnitGimmick);

std::vector<const UnitGimmick*> UnitGimmick::Chain(int unitId) {
    std::vector<const UnitGimmick*> chain;
    while (unitId > 0) {
        const auto* unit = ResManager::Instance().GetUnitPrefab<UnitGimmick>(unitId);
        // A template already in the chain means a loop, such as 5, 6, 5, which would otherwise
        // never end.
        if (!unit || std::ranges::count(chain, unit) > 0) break;
        chain.push_back(unit);
        unitId = unit->NextUnitId();
    }
    return chain;
}

void UnitGimmick::Swap(Vec2, float duration) {
    RestPivot();
    if (!m_Pivot) return;
    m_SeqMove = TweenLocalJump(*m_Pivot, Vec3(0), PopMinY, 1, duration).SetEase(Ease::Linear).Unscaled().OnComplete([] {
        AppRes::Play(AppRes::Sound::ItemGet);
    });
}

void UnitGimmick::Effect(Action onComplete) {
    AppRes::Play(m_EffectSound);
    const Completion particles, animation;
    if (m_EffectEvent)
        m_EffectEvent->Play(particles.Callback());
    else
        particles.Complete();
    if (m_CustomAnimator)
        m_CustomAnimator->Play(m_AnimEffectState).OnComplete(animation.Callback());
    else
        animation.Complete();
    StartRoutine(WaitForEffect(particles, animation, std::move(onComplete)));
}

// The parameters are taken by value so that the coroutine still holds them after Effect has
// returned.
Routine UnitGimmick::WaitForEffect(Completion particles, Completion animation, Action onComplete) {
    co_await particles;
    co_await animation;
    if (onComplete) onComplete();
}

}  // namespace loam
