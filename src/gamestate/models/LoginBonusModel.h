// The login calendars. Each advances by one day on the first login of a local day; missed days are not made up.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/info/LoginBonusInfo.h"

namespace loam {

class LoginBonusModel : public SingletonBase<LoginBonusModel> {
public:
    // Whether a login at now is the first of its day: now lies on a later local date than the last check. Moving the
    // clock back and forth therefore grants nothing.
    bool IsTodayFirst(std::int64_t now) const;
    // Takes the last check and the calendars' last grants, where they lie far ahead of now (TimeUtil::IsFarAhead), as
    // made now, so that a clock put right after a long time ahead starts a new day tomorrow rather than when it
    // reaches the stamps. Today counts as granted. Gives whether a row changed.
    bool PullBackFarFutureLogins();
    // The calendars that apply today. On the day's first login this also starts and restarts those that are due.
    std::vector<LoginBonusInfo> GetTodayBonus(bool isTodayFirst);
    // Whether the calendar before this one, if any, is complete.
    bool CanUnlock(const DBMLoginBonus& rec) const;
    // Grants each calendar's day and counts it.
    void EarnBonus(const std::vector<LoginBonusInfo>& bonuses);
};

}  // namespace loam
