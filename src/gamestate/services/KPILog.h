// Turns what the player does into analytics events.
#pragma once

namespace loam::KPILog {

// What a rewarded advert paid for.
enum class RewardAdType { Continue = 1, TimeBonus, ExBonus, LootBox };

void LogEventReview(bool isReview);
void LogEventRewardAd(RewardAdType type);

}  // namespace loam::KPILog
