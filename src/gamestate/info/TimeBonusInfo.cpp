#include "gamestate/info/TimeBonusInfo.h"

#include <algorithm>

#include "framework/util/AppTime.h"
#include "framework/util/TimeUtil.h"

namespace loam {

namespace {

// Steps through the calendar and not by 24 hours, which a day on which the clocks change does not have.
std::int64_t NextMidnight(std::int64_t ut) {
    const std::int64_t today = TimeUtil::UtcDtToUt(TimeUtil::UtToDt(ut).Date());
    DateTime tomorrow = TimeUtil::UtToUtcDt(today + TimeUtil::DaySecond);
    tomorrow.isUtc = false;
    return TimeUtil::DtToUt(tomorrow);
}

}  // namespace

std::int64_t TimeBonusInfo::RestTime() const {
    const std::int64_t now = AppTime::UnixTime();
    const std::int64_t span = tRewardTime ? GetNextTimeSpan(*mTimeBonus, *tRewardTime, now) : 0;
    // A stamp of 0 is a bonus never claimed; one below 0 was made while the clock stood before 1970, and waits as any.
    return lastTime == 0 ? span : std::max(span, TimeUtil::RestOfWait(lastTime, MinTimeSpan, now));
}

std::int64_t TimeBonusInfo::GetNextTimeSpan(const DBMTimeBonus& timeBonus, const DBTRewardTime& rewardTime,
                                            std::int64_t nowTime) {
    std::int64_t span = rewardTime.last_ut == 0
                            ? 0
                            : TimeUtil::RestOfWait(rewardTime.last_ut, std::int64_t{timeBonus.delay_min} * 60, nowTime);
    const bool isAtLimit = timeBonus.daily_limit > 0 && rewardTime.daily_count >= timeBonus.daily_limit;
    if (isAtLimit && !TimeUtil::IsLaterDay(rewardTime.last_ut, nowTime))
        span = std::max(span, NextMidnight(nowTime) - nowTime);
    return span;
}

}  // namespace loam
