// Gold, or the stage's gimmick. Such units form chains: each rank-up replaces one by the next, until one takes effect.
#pragma once

#include "battle/chara/CustomAnimator.h"
#include "battle/effects/ParticleEffect.h"
#include "battle/units/GimmickType.h"
#include "battle/units/UnitAction.h"
#include "engine/time/Completion.h"
#include "framework/core/AppAudio.h"

namespace loam {

class UnitGimmick : public UnitAction {
public:
    using GimmickType = loam::GimmickType;

    // The templates of a chain from that unit on. It stops short of a missing unit, one of another kind, or a loop.
    static std::vector<const UnitGimmick*> Chain(int unitId);

    GimmickType Type() const { return m_GimmickType; }
    // 0 at the end of the chain.
    int NextUnitId() const { return m_NextUnitId; }
    bool IsEffectiveWhenMatched(int rank) const {
        return m_MatchedEffectiveRank >= 0 && rank >= m_MatchedEffectiveRank;
    }
    bool IsEffectiveWhenMerged(int rank) const { return m_MergedEffectiveRank > 0 && rank >= m_MergedEffectiveRank; }

    void Swap(Vec2 vec, float duration) override;
    void Move(Vec2 /*vec*/, float /*duration*/) override {}
    void Select() override { LiftPivot(PickOffset); }
    void Deselect() override { RestPivot(); }
    // Calls back when both the animation and the particles have ended.
    void Effect(Action onComplete) override;

    LOAM_FIELDS(UnitAction, m_GimmickType, m_CustomAnimator, m_AnimEffectState, m_EffectSound, m_EffectEvent,
                m_MatchedEffectiveRank, m_MergedEffectiveRank, m_NextUnitId)

private:
    static constexpr float PopMinY = 1.5f;

    static Routine WaitForEffect(Completion particles, Completion animation, Action onComplete);

    GimmickType m_GimmickType = GimmickType::None;
    Handle<CustomAnimator> m_CustomAnimator;
    std::string m_AnimEffectState = "Effect";
    AppRes::Sound m_EffectSound = AppRes::Sound::None;
    Handle<ParticleSystemEvent> m_EffectEvent;
    int m_MatchedEffectiveRank = -1, m_MergedEffectiveRank = 0, m_NextUnitId = 0;
};

}  // namespace loam
