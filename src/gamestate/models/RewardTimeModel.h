// When each timed offer was last taken, and how often on that day: the loot boxes' free draws, the extended result
// reward and the time bonuses.
#pragma once

#include <optional>

#include "database/master/RewardInfo.h"
#include "framework/core/Singleton.h"
#include "gamestate/info/TimeBonusInfo.h"

namespace loam {

class RewardTimeModel : public SingletonBase<RewardTimeModel> {
public:
    using RewardType = DBTRewardTime::RewardType;

    // Seconds between two extended result rewards.
    static constexpr int IntarvalRewardEx = 300;

    // Null for an offer that was never taken.
    RowPtr<DBTRewardTime> GetRewardTime(RewardType rewardType, int subId) const;
    void UpsertLootBoxTime(int lootBoxId) { UpsertTime(RewardType::LootBox, lootBoxId); }
    bool CanRewardExTime() const;
    void UpsertRewardExTime() { UpsertTime(RewardType::RewardEx, 0); }
    // Takes every use that is stamped later than now, which only a clock that was ahead leaves, as made now, so that
    // its wait runs out an interval from now and not from a day that may be years away. The day's count of uses
    // stays. Gives whether a row changed.
    bool PullBackFutureUses();

    RowPtr<DBMTimeBonus> GetMasterTimeBonus(int timeBonusId) const;
    // The bonus that is due first; nothing when there are none at all.
    std::optional<TimeBonusInfo> GetNextBonus() const;
    // Grants the reward, and with isCountUp starts the bonus's wait. False, granting nothing, when it cannot be
    // started.
    bool EarnReward(int timeBonusId, const RewardInfo& reward, bool isCountUp);

private:
    DBTRewardTime GetPreparedRewardTime(RewardType rewardType, int subId) const;
    void UpsertTime(RewardType rewardType, int subId);
};

}  // namespace loam
