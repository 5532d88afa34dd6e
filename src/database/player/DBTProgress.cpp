/*
 * Judges whether stored progress still belongs to the current period, and restarts login cycles.
 */
#include "database/player/DBTProgress.h"

#include <limits>

#include "framework/util/AppTime.h"

namespace loam {

bool DBTQuest::IsToday() const {
    return !TimeUtil::IsLaterDay(quest_ut, AppTime::UnixTime());
}

bool DBTQuest::IsThisWeek() const {
    return !TimeUtil::IsLaterWeek(quest_ut, AppTime::UnixTime());
}

// The omitted bonus_count becomes 0; a negative total, or one at the int limit, restarts at 0
// instead of overflowing.
DBTLoginBonus DBTLoginBonus::GetRefreshedRecord() const {
    const bool canCount = total >= 0 && total < std::numeric_limits<int>::max();
    return {.login_bonus_id = login_bonus_id, .last_ut = last_ut, .total = canCount ? total + 1 : 0};
}

bool DBTRewardTime::IsToday() const {
    return !TimeUtil::IsLaterDay(last_ut, AppTime::UnixTime());
}

}  // namespace loam
