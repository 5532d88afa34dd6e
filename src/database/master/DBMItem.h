// Equipment, loot-box keys and currencies.
#pragma once

#include "database/core/DBCacheMaster.h"
#include "database/master/DBMCharacter.h"
#include "database/player/DBTCharacter.h"
#include "framework/util/Saturate.h"

namespace loam {

// One row type for all items, told apart by item_kind. Whether a guard can wear an item takes two
// tests: IsEquipable looks at the character's kind and IsMatchSlot at the slot, and neither covers
// the other.
struct DBMItem {
    static constexpr std::string_view TableName = "dbm_item";

    enum class ItemKind { None, Artifact, LootBoxKey, Gold, Gem };
    // The order carries meaning, as IsWeapon tests the range from Sword to Spear. A weapon
    // numbered 8 or 9 would count as defense until that upper bound is moved.
    enum class EquipKind { None, Sword, GreatSword, Wand, Book, Dagger, Bow, Spear, Shield = 10, Armor, Accessory };
    // The bits of equipable_kind. Kind n of DBMCharacter::CharacterKind has the value 1 << (n -
    // 1), so Priest, kind 4, is 8. IsEquipable shifts by the kind's number and not by these names,
    // so both enums must stay in step.
    enum class EquipableKind : unsigned {
        None = 0,
        Fighter = 1,
        Tank = 2,
        Wizzard = 4,
        Priest = 8,
        Scout = 16,
        Archer = 32
    };
    enum class BuffType { None, Fixed, Percent };

    static std::string IdToIconKey(int itemId) { return "item_" + std::to_string(itemId); }
    static int GetPercent(int basicVal, int percent) { return PercentOf(basicVal, percent); }

    int item_id = 0, item_kind = 0, sort_no = 0;
    std::string name_key, info_key;
    int prefab_id = 0;
    int equip_kind = 0, equipable_kind = 0, buff_type = 0;
    // Flat points or percentages, depending on buff_type.
    int val_life = 0, val_str = 0, val_vit = 0, val_int = 0, val_men = 0, val_agi = 0, val_dex = 0, val_luk = 0;
    // For a key, the loot box that it opens.
    int value = 0;
    LOAM_JSON_FIELDS(DBMItem, item_id, item_kind, sort_no, name_key, info_key, prefab_id, equip_kind, equipable_kind,
                     buff_type, val_life, val_str, val_vit, val_int, val_men, val_agi, val_dex, val_luk, value)

    int ToKey() const { return item_id; }
    // The casts check nothing: a number without a name in the enum passes through and equals none
    // of the named values.
    ItemKind itemKind() const { return static_cast<ItemKind>(item_kind); }
    EquipKind equipKind() const { return static_cast<EquipKind>(equip_kind); }
    BuffType buffType() const { return static_cast<BuffType>(buff_type); }
    // Built from the id and not read from a column: item 12 has the key "item_12".
    std::string iconKey() const { return IdToIconKey(item_id); }

    bool IsWeapon() const { return equipKind() >= EquipKind::Sword && equipKind() <= EquipKind::Spear; }
    bool IsShield() const { return equipKind() == EquipKind::Shield; }
    bool IsDefense() const { return equipKind() != EquipKind::None && !IsWeapon(); }
    // Only EquipMain asks for a weapon. The other slots are not told apart here, so a shield, an
    // armor and an accessory each match all of them.
    bool IsMatchSlot(DBTCharacter::EquipSlot slot) const {
        return slot == DBTCharacter::EquipSlot::EquipMain ? IsWeapon() : IsDefense();
    }
    // False for anything but an artifact, whatever its mask says.
    bool IsEquipable(DBMCharacter::CharacterKind characterKind) const;
    bool IsPercentBuff() const { return buffType() == BuffType::Percent; }
    // Whether an extended reward multiplies the count.
    bool IsEarnExType() const { return itemKind() == ItemKind::Artifact; }

    // The bonus for a guard whose stat is `basic` before equipment.
    int GetLife(int basic) const { return Bonus(basic, val_life); }
    int GetSTR(int basic) const { return Bonus(basic, val_str); }
    int GetVIT(int basic) const { return Bonus(basic, val_vit); }
    int GetINT(int basic) const { return Bonus(basic, val_int); }
    int GetMEN(int basic) const { return Bonus(basic, val_men); }
    int GetAGI(int basic) const { return Bonus(basic, val_agi); }
    int GetDEX(int basic) const { return Bonus(basic, val_dex); }
    int GetLUK(int basic) const { return Bonus(basic, val_luk); }

private:
    // With a basic stat of 200 and an amount of 15, a Percent item gives 30. Every other buff
    // type, None included, gives the flat 15. The result is the addition alone, without the basic
    // stat.
    int Bonus(int basic, int amount) const { return IsPercentBuff() ? GetPercent(basic, amount) : amount; }
};
using DBMItemCache = DBCacheMaster<DBMItem>;

}  // namespace loam
