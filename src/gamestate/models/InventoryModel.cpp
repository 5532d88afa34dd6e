/*
 * Hands each reward to the model that keeps its kind: gold and gems to the user, items to the
 * stacks, guards to the roster or the stock. Multipliers are applied here, before the other models
 * see an amount.
 */
#include "gamestate/models/InventoryModel.h"

#include "framework/util/Saturate.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/UserModel.h"

namespace loam {

namespace {

void EarnItem(const RewardInfo& reward, int earnExRate) {
    ItemModel& items = ItemModel::Instance();
    const auto mItem = items.GetMasterItem(reward.item_id);
    // An unknown item is passed over here, since AddItem would raise RuleError for it.
    if (!mItem) return;
    // The rate counts for items of the earn-ex type: 3 copies at rate 2 become 6, while other
    // items stay at 3.
    const int rate = earnExRate > 1 && mItem->IsEarnExType() ? earnExRate : 1;
    const int count = SaturatingMultiply(reward.item_count, rate);
    items.AddItem(reward.item_id, count);
    QuestModel::OnEarnItem(reward.item_id, count);
}

// Gives the guard's uid, or 0 when it went to the stock.
std::int64_t EarnCharacter(const RewardInfo& reward) {
    // Startup has to come first, because an unbuilt roster is empty and would give a wrong answer
    // about room.
    CharacterModel& characters = CharacterModel::Instance().Startup();
    if (characters.IsValidJoin(1))
        return characters.JoinCharacter(reward.character_id, reward.rarity, true)->CharacterUId();
    characters.AddStorageCharacter(reward.character_id, reward.rarity);
    return 0;
}

}  // namespace

void InventoryModel::EarnReward(const RewardInfo& reward, int earnExRate, const OnJoinCharacter& onJoinCharacter) {
    switch (reward.kind()) {
        case RewardInfo::Kind::Gold: EarnGold(reward.gold, earnExRate); break;
        case RewardInfo::Kind::Gem: EarnGem(reward.gem); break;
        case RewardInfo::Kind::Item: EarnItem(reward, earnExRate); break;
        case RewardInfo::Kind::Character:
            // Room is tested anew for each guard. With one place left and a rate of 3, the first
            // joins, the other two go to the stock, and the callback receives one uid and then 0
            // twice.
            for (int i = 0; i < earnExRate; ++i) {
                const std::int64_t cuid = EarnCharacter(reward);
                if (onJoinCharacter) onJoinCharacter(cuid);
            }
            break;
        case RewardInfo::Kind::None: break;
    }
}

void InventoryModel::EarnGold(int gold, int earnExRate) {
    // Widened before multiplying, as 2,000,000,000 gold at rate 2 would not fit an int.
    UserModel::Instance().AddGold(std::int64_t{gold} * earnExRate);
}

void InventoryModel::EarnGem(int gem) {
    UserModel::Instance().AddFreeGem(gem);
}

}  // namespace loam
