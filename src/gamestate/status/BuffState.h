// The lasting effects of the skills chosen in one battle. Applying a skill gives a new record, and an equal one when
// the skill is missing or has no lasting effect of that kind.
#pragma once

#include <vector>

#include "database/master/DBMSkill.h"
#include "gamestate/status/Hit.h"

namespace loam {

// Held by each guard and by the hero.
struct BuffState {
    static constexpr int DeathAttackPercentMax = 20;

    struct BadParam {
        BadState state = BadState::None;
        float time = 0;
        // Seconds between ticks; 0 for a state that does not tick.
        float span = 0;
        int percent = 0;

        bool operator==(const BadParam&) const = default;
    };

    int DamageUpPercent = 0;
    int CoolTimeDownPercent = 0;
    int DefenseUpPercent = 0;
    int DeathAttackPercent = 0;
    // What the holder's hits inflict: one entry for each state, in the order in which they were gained.
    std::vector<BadParam> InfictBadState;
    int ComboAttackCount = 0;
    int MultiShotCount = 0;

    [[nodiscard]] BuffState ApplySkill(const RowPtr<DBMSkill>& skill) const;
    bool operator==(const BuffState&) const = default;
};

// Held once for all enemies.
struct DebuffState {
    static constexpr int MoveDownPercentMax = 50;
    static constexpr int DefenseDownPercentMax = 90;

    int MoveDownPercent = 0;
    int DefenseDownPercent = 0;

    float MoveDownRate() const { return MoveDownPercent / 100.f; }
    float DefenseDownRate() const { return DefenseDownPercent / 100.f; }
    float MoveScale() const { return 1 - MoveDownRate(); }
    float DefenseRate() const { return 1 - DefenseDownRate(); }

    [[nodiscard]] DebuffState ApplySkill(const RowPtr<DBMSkill>& skill) const;
    bool operator==(const DebuffState&) const = default;
};

}  // namespace loam
