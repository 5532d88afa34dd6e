// The one path by which a reward reaches the player's tables. A reward grants its highest kind only.
#pragma once

#include <cstdint>
#include <functional>

#include "database/master/RewardInfo.h"
#include "framework/core/Singleton.h"

namespace loam {

class InventoryModel : public SingletonBase<InventoryModel> {
public:
    // Receives the new guard's uid, or 0 when the roster was full and the guard went to the stock.
    using OnJoinCharacter = std::function<void(std::int64_t cuid)>;

    // The rate multiplies gold, artifacts and guards. Items and guards count for the quests.
    void EarnReward(const RewardInfo& reward, int earnExRate = 1, const OnJoinCharacter& onJoinCharacter = {});
    void EarnGold(int gold, int earnExRate = 1);
    void EarnGem(int gem);
};

}  // namespace loam
