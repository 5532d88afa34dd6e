// What the status records know of a blow in battle and of the character that it lands on.
#pragma once

#include "database/master/BattleEnums.h"

namespace loam {

struct Hit {
    int damage = 0;
    DamageState state = DamageState::None;

    bool operator==(const Hit&) const = default;
};

// The battle's characters implement this.
class IHitTarget {
public:
    virtual bool IsBossOrElite() const = 0;
    virtual int CurrentLife() const = 0;
    // The state lasts `time` seconds and ticks every `span` seconds.
    virtual void ApplyBadState(BadState state, float time, float span, int percent) = 0;

protected:
    ~IHitTarget() = default;
};

}  // namespace loam
