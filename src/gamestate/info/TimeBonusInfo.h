// A time bonus with what decides when it can be claimed. The remaining time follows the clock.
#pragma once

#include <cstdint>

#include "database/master/DBMBonus.h"
#include "database/player/DBTProgress.h"

namespace loam {

struct TimeBonusInfo {
    // No bonus shows within this many seconds of the claim of any other.
    static constexpr int MinTimeSpan = 180;

    // Carries the server's delay, if it set one.
    RowPtr<DBMTimeBonus> mTimeBonus;
    RowPtr<DBTRewardTime> tRewardTime;
    // The latest claim of any time bonus; 0 for none.
    std::int64_t lastTime = 0;

    // Seconds until the bonus can be claimed; 0 or less when it can.
    std::int64_t RestTime() const;
    bool IsAppear(bool isReadyAd) const { return !mTimeBonus->UseAd() || isReadyAd; }
    static std::int64_t GetNextTimeSpan(const DBMTimeBonus& timeBonus, const DBTRewardTime& rewardTime,
                                        std::int64_t nowTime);
};

}  // namespace loam
