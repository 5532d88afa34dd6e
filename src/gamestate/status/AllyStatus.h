// What the hero and the guards have in common: they gather the buffs of the skills chosen in a battle.
#pragma once

#include "engine/core/Event.h"
#include "gamestate/status/BuffState.h"
#include "gamestate/status/ICharacterStatus.h"

namespace loam {

class AllyStatus : public ICharacterStatus {
public:
    Event<const RowPtr<DBMSkill>&> onApplySkill;

    // A missing skill changes nothing and raises nothing.
    void ApplySkill(const RowPtr<DBMSkill>& skill) {
        if (!skill) return;
        m_SkillBuff = m_SkillBuff.ApplySkill(skill);
        onApplySkill(skill);
    }
    // Called when a battle ends, so that no buff outlives it.
    void ClearInPlayStatus() { m_SkillBuff = {}; }

    const BuffState& SkillBuff() const { return m_SkillBuff; }
    int ComboAttackCount() const { return m_SkillBuff.ComboAttackCount; }
    int MultiShotCount() const { return m_SkillBuff.MultiShotCount; }

private:
    BuffState m_SkillBuff;
};

}  // namespace loam
