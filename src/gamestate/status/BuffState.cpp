/*
 * Turns a chosen skill into changed buffs for its holder or changed debuffs for the enemies. Both
 * ApplySkill methods copy the record, switch on the skill type and return the copy, so the caller
 * must store the result. Percentages and counts add up through Raise, while inflicted states go
 * through AddBadState.
 */
#include "gamestate/status/BuffState.h"

#include <algorithm>

#include "framework/util/Saturate.h"

namespace loam {

namespace {

using SkillType = DBMSkill::SkillType;

constexpr float DamageTickSpan = 1.5f;

void Raise(int& value, int amount, int max = std::numeric_limits<int>::max()) {
    // The sum saturates before the cap is applied, so it cannot wrap round: 15 plus 10 with a cap
    // of 20 gives 20.
    value = std::min(SaturatingAdd(value, amount), max);
}

// A state that is inflicted already only lasts longer.
void AddBadState(std::vector<BuffState::BadParam>& params, const DBMSkill& skill) {
    const auto state = static_cast<BadState>(skill.ival2);
    if (const auto known = std::ranges::find(params, state, &BuffState::BadParam::state); known != params.end()) {
        // Only the time grows; the percentage and span of the first skill stay. A state of 10
        // percent for 3 seconds, met by one of 20 percent for 2, becomes 10 percent for 5 seconds.
        known->time += skill.timeVal();
        return;
    }
    // Poison and Burn tick every 1.5 seconds; any other state gets a span of 0, which means no
    // ticks.
    const bool ticks = state == BadState::Poison || state == BadState::Burn;
    params.push_back({state, skill.timeVal(), ticks ? DamageTickSpan : 0, skill.percent()});
}

}  // namespace

BuffState BuffState::ApplySkill(const RowPtr<DBMSkill>& skill) const {
    BuffState next = *this;
    if (!skill) return next;
    switch (skill->skillType()) {
        case SkillType::DamagePlus: Raise(next.DamageUpPercent, skill->percent()); break;
        case SkillType::CoolTimeDown: Raise(next.CoolTimeDownPercent, skill->percent()); break;
        case SkillType::HeroDefUp: Raise(next.DefenseUpPercent, skill->percent()); break;
        case SkillType::DeathAttack: Raise(next.DeathAttackPercent, skill->percent(), DeathAttackPercentMax); break;
        case SkillType::ComboAttack: Raise(next.ComboAttackCount, skill->ival1); break;
        case SkillType::MultiShot: Raise(next.MultiShotCount, skill->ival1); break;
        case SkillType::AttackDebuff:
        case SkillType::DamageOverTime: AddBadState(next.InfictBadState, *skill); break;
        // Types that weaken enemies land here and leave the holder unchanged; DebuffState handles
        // those.
        default: break;
    }
    return next;
}

DebuffState DebuffState::ApplySkill(const RowPtr<DBMSkill>& skill) const {
    DebuffState next = *this;
    if (!skill) return next;
    switch (skill->skillType()) {
        // The cap keeps MoveScale at half speed or more: 30 percent twice gives 50, not 60.
        case SkillType::EnemySlowMove: Raise(next.MoveDownPercent, skill->percent(), MoveDownPercentMax); break;
        case SkillType::EnemyDefDown: Raise(next.DefenseDownPercent, skill->percent(), DefenseDownPercentMax); break;
        default: break;
    }
    return next;
}

}  // namespace loam
