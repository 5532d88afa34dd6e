// The guards: who they are, what their levels cost, how far each rarity may level and which skills they grant.
#pragma once

#include "database/core/DBCacheMaster.h"
#include "database/master/StatCurves.h"
#include "engine/core/Math.h"

namespace loam {

struct DBMCharacter : StatCurves {
    static constexpr std::string_view TableName = "dbm_character";
    static constexpr int KindCount = 6;

    enum class CharacterKind { None, Fighter, Tank, Wizzard, Priest, Scout, Archer, Count = KindCount };
    enum class Rarity { None, Common, Uncommon, Rare, Epic, Legendary, Count };

    static Color RarityToColor(Rarity rarity);
    static Color RarityToColor(int rarity) { return RarityToColor(static_cast<Rarity>(rarity)); }

    int character_id = 0;
    std::string name_key, info_key;
    int character_kind = 0;
    std::string kind_key, icon_key;
    int prefab_id = 0, ai_id = 0;
    int init_member = 0;
    // The weight in loot-box draws.
    int lootbox_rate = 0;
    LOAM_JSON_FIELDS(DBMCharacter, character_id, name_key, info_key, character_kind, kind_key, icon_key, prefab_id,
                     ai_id, life_min, life_max, str_min, str_max, vit_min, vit_max, int_min, int_max, men_min, men_max,
                     agi_min, agi_max, dex_min, dex_max, luk_min, luk_max, action_range, attack_range, shot_range,
                     move_min, move_max, init_member, lootbox_rate)

    int ToKey() const { return character_id; }
    CharacterKind characterKind() const { return static_cast<CharacterKind>(character_kind); }
};
using DBMCharacterCache = DBCacheMaster<DBMCharacter>;

// The experience and gold that the step from `lv` to the next level takes.
struct DBMCharacterLv {
    static constexpr std::string_view TableName = "dbm_character_lv";

    int lv = 0;
    int exp = 0;
    int cost = 0;
    LOAM_JSON_FIELDS(DBMCharacterLv, lv, exp, cost)

    int ToKey() const { return lv; }
};
using DBMCharacterLvCache = DBCacheMaster<DBMCharacterLv>;

struct DBMCharacterRarity {
    static constexpr std::string_view TableName = "dbm_character_rarity";

    int rarity = 0;
    int lv_max = 0;
    LOAM_JSON_FIELDS(DBMCharacterRarity, rarity, lv_max)

    int ToKey() const { return rarity; }
};
using DBMCharacterRarityCache = DBCacheMaster<DBMCharacterRarity>;

struct KeyDBMCharacterSkill {
    int character_id = 0, skill_id = 0;
    auto operator<=>(const KeyDBMCharacterSkill&) const = default;
};

struct DBMCharacterSkill {
    static constexpr std::string_view TableName = "dbm_character_skill";

    // Whether a sub member grants the skill too: never, always, or when its main member is of the same kind.
    enum class SupportType { None, Valid, ByKind };

    int character_id = 0, skill_id = 0;
    // The level from which the skill is granted.
    int lv = 0;
    int support_type = 0;
    LOAM_JSON_FIELDS(DBMCharacterSkill, character_id, skill_id, lv, support_type)

    KeyDBMCharacterSkill ToKey() const { return {character_id, skill_id}; }
    SupportType supportType() const { return static_cast<SupportType>(support_type); }
};

class DBMCharacterSkillCache : public DBCacheIndexed<DBMCharacterSkill> {
public:
    // Lowest level first.
    const RowList<DBMCharacterSkill>* FindByCharacterId(int characterId) const { return FindGroup(characterId); }

private:
    void OnAfterImport() override;
};

}  // namespace loam
