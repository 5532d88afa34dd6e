// The enemies and what they drop.
#pragma once

#include "database/core/DBCacheMaster.h"
#include "database/master/RewardInfo.h"
#include "database/master/StatCurves.h"

namespace loam {

// The stats at a level come from the inherited curves; only the experience curve is the enemy's
// own.
struct DBMEnemy : StatCurves {
    static constexpr std::string_view TableName = "dbm_enemy";

    int enemy_id = 0;
    std::string name_key;
    int prefab_id = 0, ai_id = 0;
    int exp_min = 0, exp_max = 0;
    LOAM_JSON_FIELDS(DBMEnemy, enemy_id, name_key, prefab_id, ai_id, life_min, life_max, str_min, str_max, vit_min,
                     vit_max, int_min, int_max, men_min, men_max, agi_min, agi_max, dex_min, dex_max, luk_min, luk_max,
                     action_range, attack_range, shot_range, move_min, move_max, exp_min, exp_max)

    int ToKey() const { return enemy_id; }
    // With 10 and 108, level 50 gives 10 + 98 * (49 / 98) = 59. Fractions are cut off, and levels
    // past 99 are not clamped: level 197 gives 206.
    int GetExp(int lv) const { return LerpLv(exp_min, exp_max, lv); }
};
using DBMEnemyCache = DBCacheMaster<DBMEnemy>;

// Since lv is part of the key, two rows of one enemy may share a detail_no as long as their levels
// differ.
struct KeyDBMEnemyDrop {
    int enemy_id = 0, detail_no = 0, lv = 0;
    auto operator<=>(const KeyDBMEnemyDrop&) const = default;
};

struct DBMEnemyDrop {
    static constexpr std::string_view TableName = "dbm_enemy_drop";

    int enemy_id = 0, detail_no = 0;
    // The lowest enemy level that drops this.
    int lv = 0;
    // In percent.
    int drop_rate = 0;
    // RewardInfo::FromColumns reads these six columns by name, so they must keep their names.
    int item_id = 0, item_count = 0;
    int character_id = 0, rarity = 0;
    int gold = 0, gem = 0;
    LOAM_JSON_FIELDS(DBMEnemyDrop, enemy_id, detail_no, lv, drop_rate, item_id, item_count, character_id, rarity, gold,
                     gem)

    KeyDBMEnemyDrop ToKey() const { return {enemy_id, detail_no, lv}; }
    // If a row fills several kinds of value, RewardInfo::kind settles which one counts.
    RewardInfo ToRewardInfo() const { return RewardInfo::FromColumns(*this); }
};

class DBMEnemyDropCache : public DBCacheIndexed<DBMEnemyDrop> {
public:
    // Sure drops first, then the others from the rarest on.
    const RowList<DBMEnemyDrop>* FindByEnemyId(int enemyId) const { return FindGroup(enemyId); }

private:
    // Builds the groups that FindByEnemyId looks in, so a search by enemy needs a finished import.
    void OnAfterImport() override;
};

}  // namespace loam
