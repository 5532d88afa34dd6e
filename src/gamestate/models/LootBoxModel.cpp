/*
 * Joins the loot box master rows with the player's keys, last draws and advert intervals for
 * display, and draws a guard in two weighted picks. The pool of characters and its total weight
 * are worked out once, on construction, and every later draw rolls against them. Drawing and
 * starting the cool-down are separate calls, so whoever draws must also call UpdateRewardTime
 * where a wait is due.
 */
#include "gamestate/models/LootBoxModel.h"

#include <algorithm>
#include <tuple>

#include "database/core/DBModel.h"
#include "framework/util/Extensions.h"
#include "framework/util/XORandom.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/RewardTimeModel.h"
#include "gamestate/models/WeightedPick.h"

namespace loam {

namespace {

// An interval from the server wins over the built-in one, box by box.
int AdIntervalOf(int lootBoxId) {
    const auto& fromServer = AppModel::Instance().LootBoxAds();
    const auto entry = fromServer.find(lootBoxId);
    return entry != fromServer.end() ? entry->second.AdInterval() : AppModel::LootBoxInterval;
}

}  // namespace

LootBoxModel::LootBoxModel()
    : m_Characters(SortedBy(DBModel::Instance().dbMCharacterCache.GetAllRecords(), [](const auto& character) {
          return std::tuple(character->lootbox_rate, character->character_id);
      })) {
    // Characters of rate 0 or less must go before the total is taken, so that the total matches
    // the list that PickByWeight walks.
    std::erase_if(m_Characters, [](const auto& character) { return character->lootbox_rate <= 0; });
    m_TotalRate = TotalWeight(m_Characters, &DBMCharacter::lootbox_rate);
}

RowList<DBMLootBox> LootBoxModel::GetMasterLootBoxes() const {
    return SortedBy(DBModel::Instance().dbMLootBoxCache.GetAllRecords(), &DBMLootBox::loot_box_id);
}

std::vector<LootBoxInfo> LootBoxModel::GetLootBoxInfos() const {
    const std::vector<ItemInfo> keys = ItemModel::Instance().GetItemInfos(DBMItem::ItemKind::LootBoxKey);
    std::vector<LootBoxInfo> infos;
    for (const auto& box : GetMasterLootBoxes()) {
        const int boxId = box->loot_box_id;
        // A key belongs to the box whose id its item carries in value. A box without such a key is
        // still listed, with a default ItemInfo in its place.
        const auto found = std::ranges::find(keys, boxId, [](const ItemInfo& key) { return key.mItem->value; });
        const ItemInfo key = found != keys.end() ? *found : ItemInfo();
        const auto lastDraw = RewardTimeModel::Instance().GetRewardTime(DBTRewardTime::RewardType::LootBox, boxId);
        infos.push_back({box, key.mItem, key.tItem, lastDraw, AdIntervalOf(boxId)});
    }
    return infos;
}

std::optional<RewardInfo> LootBoxModel::DrawLootBox(int lootBoxId) const {
    const auto& details = OrEmpty(DBModel::Instance().dbMLootBoxDetailCache.FindByLootBoxId(lootBoxId));
    if (details.empty() || m_Characters.empty()) return std::nullopt;

    // The rarity weights are summed per draw, as they differ by box, while the guard's total is
    // shared by all boxes. The two rolls are independent: the rarity has no influence on which
    // character comes.
    const int rarityRoll = XORandom::RandRange(0, TotalWeight(details, &DBMLootBoxDetail::box_rate));
    const auto* detail = PickByWeight(details, &DBMLootBoxDetail::box_rate, rarityRoll, std::greater_equal());
    if (!detail) return std::nullopt;
    const int guardRoll = XORandom::RandRange(0, m_TotalRate);
    const auto* guard = PickByWeight(m_Characters, &DBMCharacter::lootbox_rate, guardRoll, std::greater_equal());
    if (!guard) return std::nullopt;
    return RewardInfo::CreateByCharacter((*guard)->character_id, (*detail)->rarity);
}

void LootBoxModel::UpdateRewardTime(int lootBoxId) {
    RewardTimeModel::Instance().UpsertLootBoxTime(lootBoxId);
}

}  // namespace loam
