#include "battle/units/UnitGimmick.h"

#include "framework/core/ResManager.h"
#include "framework/util/TimeEvent.h"

namespace loam {

LOAM_REGISTER(UnitGimmick);

std::vector<const UnitGimmick*> UnitGimmick::Chain(int unitId) {
    std::vector<const UnitGimmick*> chain;
    while (unitId > 0) {
        const auto* unit = ResManager::Instance().GetUnitPrefab<UnitGimmick>(unitId);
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
    const auto running = std::make_shared<int>(0);
    const auto track = [running] {
        ++*running;
        return [running] { --*running; };
    };
    if (m_EffectEvent) m_EffectEvent->Play(track());
    if (m_CustomAnimator) m_CustomAnimator->Play(m_AnimEffectState).OnComplete(track());
    StartRoutine(TimeEvent::WaitForEndOfAction([running] { return *running <= 0; }, std::move(onComplete)));
}

}  // namespace loam
