// The areas of the world map, with the stage templates, enemies and chest drops of each.
#pragma once

#include "database/core/DBCacheMaster.h"
#include "database/master/BattleEnums.h"
#include "database/master/RewardInfo.h"

namespace loam {

// One area of the world map. Stage levels passed to its curves are measured against stage_max.
struct DBMArea {
    static constexpr std::string_view TableName = "dbm_area";
    static constexpr int AreaTutorial = 1, AreaReviewable = 2;

    static bool IsTutorialArea(int areaId) { return areaId == AreaTutorial; }
    // Covers every id from 2 up, not just the id the constant holds.
    static bool IsReviewableArea(int areaId) { return areaId >= AreaReviewable; }
    static std::string IdToThumbnailKey(int areaId);

    int area_id = 0;
    std::string name_key, info_key;
    // The area that must be cleared first, if above 0.
    int unlock_area = 0;
    // The number of levels of the generated map.
    int stage_max = 0;
    // The ends of the curve in GetEnemyLv. From 10 to 20 with a stage_max of 4, stage level 1
    // gives 12.5, cut to 12.
    int enemy_lv_min = 0, enemy_lv_max = 0;
    int use_area_boss = 0;
    int gold_min = 0, gold_max = 0;
    int stage_bgm_id = 0, boss_bgm_id = 0;
    int hide_lock = 0;
    // Above 0 for an area that is announced but never unlocks.
    int coming_soon = 0;
    LOAM_JSON_FIELDS(DBMArea, area_id, name_key, info_key, unlock_area, stage_max, enemy_lv_min, enemy_lv_max,
                     use_area_boss, gold_min, gold_max, stage_bgm_id, boss_bgm_id, hide_lock, coming_soon)

    int ToKey() const { return area_id; }
    bool UseAreaBoss() const { return use_area_boss > 0; }
    bool IsTutorial() const { return IsTutorialArea(area_id); }
    // Both run from their minimum at level 0 to their maximum at stage_max.
    int GetEnemyLv(int stageLevel) const;
    // With gold from 100 to 150 and a stage_max of 4, stage level 3 gives 137. A stage_max of 0
    // gives gold_min.
    int GetGoldBase(int stageLevel) const;
};
using DBMAreaCache = DBCacheMaster<DBMArea>;

// Orders by area and then by stage, as the map in DBCache needs. Stage ids may repeat across
// areas, but the same pair twice makes the import throw.
struct KeyDBMAreaStage {
    int area_id = 0, stage_id = 0;
    auto operator<=>(const KeyDBMAreaStage&) const = default;
};

// A template from which the nodes of an area's map are picked.
struct DBMAreaStage {
    static constexpr std::string_view TableName = "dbm_area_stage";
    static constexpr int DefaultGimmickUnitId = 100, GoldUnitId = 10;

    // wt_conf stores these by number, Random being 0, so a new order would change the meaning of
    // existing rows.
    enum class WeatherConf { Random, TimeFlowOnly, AllFixed };
    // Stored by number in stage_kind. A row that leaves the column at 0 is an Enemy stage.
    enum class StageKind { Enemy, Boss };

    int area_id = 0, stage_id = 0;
    // Plain numbers from the table. The accessors below cast them without a range check, so an
    // unknown number matches no enumerator.
    int wt_conf = 0, wt_type = 0;
    int stage_kind = 0, stage_rate = 0;
    // A gimmick_need above 0 is what makes a gimmick stage. The unit id alone does not, and at 0
    // it falls back to DefaultGimmickUnitId.
    int gimmick_unit_id = 0, gimmick_need = 0;
    // At 0 or below the spawning has no end.
    int wave = 0;
    float wave_interval = 0;
    // How many different normal enemies the stage uses, or 0 for all.
    int spawn_limit = 0;
    float spawn_delay = 0;
    // Enemies in each wave.
    int epw_min = 0, epw_max = 0;
    // An elite_spawn above 0 marks an elite stage; elite_wave plays no part in that test.
    int elite_spawn = 0, elite_wave = 0, boss_wave = 0;
    int prefab_id = 0;
    LOAM_JSON_FIELDS(DBMAreaStage, area_id, stage_id, wt_conf, wt_type, stage_kind, stage_rate, gimmick_unit_id,
                     gimmick_need, wave, wave_interval, spawn_limit, spawn_delay, epw_min, epw_max, elite_spawn,
                     elite_wave, boss_wave, prefab_id)

    KeyDBMAreaStage ToKey() const { return {area_id, stage_id}; }
    WeatherConf weatherConf() const { return static_cast<WeatherConf>(wt_conf); }
    WeatherType weatherType() const { return static_cast<WeatherType>(wt_type); }
    StageKind stageKind() const { return static_cast<StageKind>(stage_kind); }
    // Not the opposite of IsFixedWeather: a TimeFlowOnly stage answers false to both.
    bool IsRandomWeather() const { return weatherConf() == WeatherConf::Random; }
    bool IsFixedWeather() const { return weatherConf() == WeatherConf::AllFixed; }
    // True for both declared kinds, so it is false just for a stored number outside StageKind,
    // such as 2.
    bool IsEnemyBeatStage() const { return stageKind() == StageKind::Enemy || IsBossStage(); }
    bool IsBossStage() const { return stageKind() == StageKind::Boss; }
    bool IsEliteStage() const { return elite_spawn > 0; }
    bool UseEliteEnemy() const { return IsEliteStage(); }
    bool IsGimmickStage() const { return gimmick_need > 0; }
    // Boss stages are never plain, even without elites or a gimmick.
    bool IsPlainStage() const { return stageKind() == StageKind::Enemy && !IsEliteStage() && !IsGimmickStage(); }
    bool IsInfinitySpawn() const { return wave <= 0; }
    int GimmickUnitId() const { return gimmick_unit_id > 0 ? gimmick_unit_id : DefaultGimmickUnitId; }
    // Runs from epw_min at level 0 to epw_max at maxLv: from 3 to 8, level 2 of 4 gives 5.5, cut
    // to 5. A maxLv of 0 or below gives 0, not epw_min.
    int GetEnemyCountPerWave(int nowLv, int maxLv) const;
};

// The lookup gives null for an area without stages. OrEmpty turns that into an empty list for a
// loop.
class DBMAreaStageCache : public DBCacheIndexed<DBMAreaStage> {
public:
    // By stage id.
    const RowList<DBMAreaStage>* FindByAreaId(int areaId) const { return FindGroup(areaId); }

private:
    // Regroups the rows after each import. Without it the groups would still hold the rows of the
    // previous one.
    void OnAfterImport() override;
};

// An enemy appears at most once in an area, but may appear in several areas with a different rate
// and rank in each.
struct KeyDBMAreaEnemy {
    int area_id = 0, enemy_id = 0;
    auto operator<=>(const KeyDBMAreaEnemy&) const = default;
};

struct DBMAreaEnemy {
    static constexpr std::string_view TableName = "dbm_area_enemy";

    // Stored by number in enemy_rank, so the order must stay as it is. A rank left at 0 is Normal.
    enum class EnemyRank { Normal, Elite, Boss };

    int area_id = 0, enemy_id = 0;
    int enemy_rate = 0, enemy_rank = 0;
    LOAM_JSON_FIELDS(DBMAreaEnemy, area_id, enemy_id, enemy_rate, enemy_rank)

    KeyDBMAreaEnemy ToKey() const { return {area_id, enemy_id}; }
    EnemyRank enemyRank() const { return static_cast<EnemyRank>(enemy_rank); }
};

// Equal rates are ordered by enemy id: ids 3, 1 and 2 with rates 5, 20 and 5 come out as 2, 3, 1.
class DBMAreaEnemyCache : public DBCacheIndexed<DBMAreaEnemy> {
public:
    // Rarest first.
    const RowList<DBMAreaEnemy>* FindByAreaId(int areaId) const { return FindGroup(areaId); }

private:
    void OnAfterImport() override;
};

// The detail number tells the drops of one area apart, so two of them may give the same item.
struct KeyDBMAreaDrop {
    int area_id = 0, detail_no = 0;
    auto operator<=>(const KeyDBMAreaDrop&) const = default;
};

struct DBMAreaDrop {
    static constexpr std::string_view TableName = "dbm_area_drop";

    int area_id = 0, detail_no = 0;
    // In percent.
    int drop_rate = 0;
    int item_id = 0, item_count = 0;
    int character_id = 0, rarity = 0;
    int gold = 0, gem = 0;
    LOAM_JSON_FIELDS(DBMAreaDrop, area_id, detail_no, drop_rate, item_id, item_count, character_id, rarity, gold, gem)

    KeyDBMAreaDrop ToKey() const { return {area_id, detail_no}; }
    RewardInfo ToRewardInfo() const { return RewardInfo::FromColumns(*this); }
};

// Drops with the same rate follow their detail number, so the list does not depend on the order of
// the file.
class DBMAreaDropCache : public DBCacheIndexed<DBMAreaDrop> {
public:
    // Sure drops first, then the others from the rarest on.
    const RowList<DBMAreaDrop>* FindByAreaId(int areaId) const { return FindGroup(areaId); }

private:
    void OnAfterImport() override;
};

}  // namespace loam
