// One reward. A record that carries several kinds of value counts as its highest kind only: gems, then an item, then
// a guard, then gold.
#pragma once

#include <string>

#include "database/master/DBMCharacter.h"

namespace loam {

struct RewardInfo {
    enum class Kind { None, Gold, Gem, Item, Character };

    static const RewardInfo empty;

    static RewardInfo CreateByGold(int gold) { return {.gold = gold}; }
    static RewardInfo CreateByGem(int gem) { return {.gem = gem}; }
    static RewardInfo CreateByItem(int itemId, int count) { return {.item_id = itemId, .item_count = count}; }
    static RewardInfo CreateByCharacter(int characterId, int rarity) {
        return {.character_id = characterId, .rarity = rarity};
    }
    // From a row that has all six columns.
    template <class Row>
    static RewardInfo FromColumns(const Row& row) {
        return {row.item_id, row.item_count, row.character_id, row.rarity, row.gold, row.gem};
    }

    int item_id = 0, item_count = 0;
    int character_id = 0, rarity = 0;
    int gold = 0, gem = 0;
    bool operator==(const RewardInfo&) const = default;

    Kind kind() const;
    DBMCharacter::Rarity charaRarity() const { return static_cast<DBMCharacter::Rarity>(rarity); }
    // Null for every other kind, and for a guard without a row.
    RowPtr<DBMCharacter> GetCharacter() const;

    // Empty when the master row is missing.
    std::string GetRewardName() const;
    // Empty for a guard.
    std::string GetRewardNum() const;
    std::string GetDesctiption() const { return GetRewardName() + GetRewardNum(); }
};

inline constexpr RewardInfo RewardInfo::empty{};

}  // namespace loam
