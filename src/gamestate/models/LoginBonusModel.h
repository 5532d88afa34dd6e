// The login calendars. Each advances by one day on the first login of a local day; missed days are not made up.
#pragma once

#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/info/LoginBonusInfo.h"

namespace loam {

class LoginBonusModel : public SingletonBase<LoginBonusModel> {
public:
    // The calendars that apply today. On the day's first login this also starts and restarts those that are due.
    std::vector<LoginBonusInfo> GetTodayBonus(bool isTodayFirst);
    // Whether the calendar before this one, if any, is complete.
    bool CanUnlock(const DBMLoginBonus& rec) const;
    // Grants each calendar's day and counts it.
    void EarnBonus(const std::vector<LoginBonusInfo>& bonuses);
};

}  // namespace loam
