// The heroes who hold the base.
#pragma once

#include "database/core/DBCacheMaster.h"

namespace loam {

// Unlike guards and enemies, a hero does not derive from StatCurves: no column here depends on a
// level.
struct DBMHero {
    static constexpr std::string_view TableName = "dbm_hero";

    int hero_id = 0;
    int unlock_gem = 0;
    // Above 0 for a shop hero, who is owned from the start.
    int product_id = 0;
    std::string name_key, info_key, icon_key;
    int prefab_id = 0;
    float action_range = 0, attack_range = 0, shot_range = 0, move_speed = 0;
    // The hero's own stats. The coef_ column with the same ending sets the party's share: a
    // coef_str of 20 and a party sum of 300 give 60.
    int base_life = 0, base_str = 0, base_vit = 0, base_int = 0, base_men = 0, base_agi = 0, base_dex = 0, base_luk = 0;
    // The percentage of the party's summed stat that the hero receives.
    int coef_life = 0, coef_str = 0, coef_vit = 0, coef_int = 0, coef_men = 0, coef_agi = 0, coef_dex = 0, coef_luk = 0;
    LOAM_JSON_FIELDS(DBMHero, hero_id, unlock_gem, product_id, name_key, info_key, icon_key, prefab_id, action_range,
                     attack_range, shot_range, move_speed, base_life, base_str, base_vit, base_int, base_men, base_agi,
                     base_dex, base_luk, coef_life, coef_str, coef_vit, coef_int, coef_men, coef_agi, coef_dex,
                     coef_luk)

    int ToKey() const { return hero_id; }
};
using DBMHeroCache = DBCacheMaster<DBMHero>;

// The defaulted comparison follows the order of the members, so keys sort by hero first and then
// by skill.
struct KeyDBMHeroSkill {
    int hero_id = 0, skill_id = 0;
    auto operator<=>(const KeyDBMHeroSkill&) const = default;
};

// A bare link between a hero and a skill. The row is nothing but its key, with no level to reach
// as in DBMCharacterSkill.
struct DBMHeroSkill {
    static constexpr std::string_view TableName = "dbm_hero_skill";

    int hero_id = 0, skill_id = 0;
    LOAM_JSON_FIELDS(DBMHeroSkill, hero_id, skill_id)

    KeyDBMHeroSkill ToKey() const { return {hero_id, skill_id}; }
};

// Serves callers that know only the hero, which is half of the key.
class DBMHeroSkillCache : public DBCacheIndexed<DBMHeroSkill> {
public:
    // By skill id.
    const RowList<DBMHeroSkill>* FindByHeroId(int heroId) const { return FindGroup(heroId); }

private:
    void OnAfterImport() override;
};

}  // namespace loam
