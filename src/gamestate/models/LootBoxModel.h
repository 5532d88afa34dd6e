// Lists the loot boxes and draws from them. A draw writes nothing: the caller takes the price and grants the guard.
#pragma once

#include <optional>
#include <vector>

#include "database/master/DBMCharacter.h"
#include "database/master/RewardInfo.h"
#include "framework/core/Singleton.h"
#include "gamestate/info/LootBoxInfo.h"

namespace loam {

class LootBoxModel : public SingletonBase<LootBoxModel> {
public:
    LootBoxModel();

    // Both by id.
    RowList<DBMLootBox> GetMasterLootBoxes() const;
    std::vector<LootBoxInfo> GetLootBoxInfos() const;

    // A rarity by the box's weights, then a guard by the characters' weights. Nothing when either list is empty.
    std::optional<RewardInfo> DrawLootBox(int lootBoxId) const;
    // Starts the cool-down of the box's advert and free draws.
    void UpdateRewardTime(int lootBoxId);

private:
    // The characters that take part, the least likely first.
    RowList<DBMCharacter> m_Characters;
    int m_TotalRate = 0;
};

}  // namespace loam
