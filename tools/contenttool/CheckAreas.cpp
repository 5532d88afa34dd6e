/*
 * Checks that every area can be reached and played: its texts and thumbnail exist, it has the
 * stages and enemies that it needs, and no stage asks for something its area lacks. CheckAreas
 * first looks at the tutorial and the chains of unlocking, then goes through the areas, the stages
 * and the enemies row by row. The helpers search whole tables by area_id, so a fault in one table
 * can show up at a row of another.
 */
#include "Check.h"
#include "battle/stage/StageField.h"
#include "database/master/DBMArea.h"
#include "database/master/DBMEnemy.h"
#include "framework/core/ResManager.h"

namespace loam {
namespace {

using EnemyRank = DBMAreaEnemy::EnemyRank;

// The first unit of the chain whose blocks count toward gimmick_need.
constexpr int CollectUnitId = 200;
// The opening lessons are spread over this many stages.
constexpr int TutorialLevels = 3;
// A drop row at this rate or above always drops.
constexpr int SureDropRate = 100;

// The test may be a lambda or a pointer to a member function such as &DBMAreaStage::IsPlainStage,
// because std::invoke calls both. An area without rows gives false.
template <class T, class Test>
bool AreaHas(Checker& checker, int areaId, Test test) {
    return std::ranges::any_of(checker.Rows<T>(),
                               [&](const T& row) { return row.area_id == areaId && std::invoke(test, row); });
}

bool HasEnemy(Checker& checker, int areaId, EnemyRank rank) {
    return AreaHas<DBMAreaEnemy>(checker, areaId, [&](const DBMAreaEnemy& row) { return row.enemyRank() == rank; });
}

void CheckArea(Checker& checker, const Row<DBMArea>& area) {
    area.RequireText(area.name_key);
    area.RequireText(area.info_key);
    area.RequireSprite("thumb/" + DBMArea::IdToThumbnailKey(area.area_id));
    if (area.IsTutorial())
        area.Require(area.stage_max >= TutorialLevels && area.unlock_area <= 0 && area.coming_soon <= 0,
                     "the tutorial area must be open from the start and have {} levels or more", TutorialLevels);
    // An area that is only announced is never played.
    if (area.coming_soon > 0) return;

    area.Require(area.stage_max > 0, "stage_max must be above 0");
    area.Require(AreaHas<DBMAreaStage>(checker, area.area_id, &DBMAreaStage::IsPlainStage),
                 "the area has no plain stage");
    area.Require(HasEnemy(checker, area.area_id, EnemyRank::Normal), "the area has no normal enemy");
    if (area.UseAreaBoss())
        area.Require(AreaHas<DBMAreaStage>(checker, area.area_id, &DBMAreaStage::IsBossStage),
                     "the area has no boss stage");
    // Waiting for an area that cannot be played would keep this one shut for good. A predecessor
    // that does not exist gives null and is passed over here, since RequireChains has reported it.
    if (const DBMArea* before = checker.Find<DBMArea>(area.unlock_area))
        area.Require(before->coming_soon <= 0, "it waits for area {}, which is only announced", before->area_id);
}

void CheckStage(Checker& checker, const Row<DBMAreaStage>& stage) {
    stage.RequireRow<DBMArea>(stage.area_id);
    stage.Require(ResManager::Instance().GetAreaStageField<StageField>(stage.prefab_id), "there is no stage field {}",
                  stage.prefab_id);
    stage.RequireEnum<DBMAreaStage::WeatherConf>("wt_conf", stage.wt_conf);
    stage.RequireEnum<WeatherType>("wt_type", stage.wt_type);
    stage.RequireEnum<DBMAreaStage::StageKind>("stage_kind", stage.stage_kind);
    // An endless stage skips the wave limits below, so it must have a gimmick_need.
    stage.Require(!stage.IsInfinitySpawn() || stage.IsGimmickStage(), "an endless stage needs a gimmick_need");
    // The last wave that someone comes in must not lie beyond the stage's own waves, or they would
    // never appear. An endless stage has no such limit.
    const auto requireWave = [&](std::int64_t last, std::string_view who) {
        stage.Require(stage.IsInfinitySpawn() || last <= stage.wave, "{} would need {} waves", who, last);
    };

    if (stage.IsBossStage()) {
        stage.Require(HasEnemy(checker, stage.area_id, EnemyRank::Boss), "the area has no boss enemy");
        requireWave(stage.boss_wave, "the boss");
    } else {
        // Only stages without a boss need a weight here; a boss stage may leave stage_rate at any
        // value.
        RequireWeight(stage, "stage_rate", stage.stage_rate);
    }
    if (stage.IsEliteStage()) {
        stage.Require(HasEnemy(checker, stage.area_id, EnemyRank::Elite), "the area has no elite enemy");
        // One comes with each wave.
        requireWave(std::int64_t{std::max(stage.elite_wave, 0)} + stage.elite_spawn - 1, "the elites");
    }
    if (stage.IsGimmickStage()) {
        stage.Require(stage.GimmickUnitId() == CollectUnitId, "a collect stage needs unit {}", CollectUnitId);
        // The id is padded to four digits, so unit 200 needs the sprites sys/gico_0200 and
        // sys/gico_0200s.
        stage.RequireSprite(fmt::format("sys/gico_{:04}", stage.GimmickUnitId()));
        stage.RequireSprite(fmt::format("sys/gico_{:04}s", stage.GimmickUnitId()));
    }
}

// A boss stage brings few foes, and can be won in a few moves before three coins ever meet on the board: the boss's
// own coins, dropped at every level it may have, see that such a win still pays.
void RequireBossGold(Checker& checker, const Row<DBMAreaEnemy>& boss) {
    // The area's lowest enemy level stands for all of them: a drop row that holds there holds at
    // the higher levels too. With enemy_lv_min 3, a row of lv 3 counts and one of lv 4 does not.
    // An unknown area gives level 0; its absence is reported by CheckAreas.
    const DBMArea* area = checker.Find<DBMArea>(boss.area_id);
    const int level = area ? area->enemy_lv_min : 0;
    boss.Require(std::ranges::any_of(checker.Rows<DBMEnemyDrop>(),
                                     [&](const DBMEnemyDrop& drop) {
                                         // One single row has to meet all of these conditions; a
                                         // sure drop without gold and a rare one with gold do not
                                         // add up.
                                         return drop.enemy_id == boss.enemy_id && drop.drop_rate >= SureDropRate &&
                                                drop.lv <= level && drop.gold > 0;
                                     }),
                 "boss {} drops no gold for sure, so a quick win over it could pay none", boss.enemy_id);
}

}  // namespace

void CheckAreas(Checker& checker) {
    checker.Table<DBMArea>().RequireRow<DBMArea>(DBMArea::AreaTutorial);
    // This comes before the areas because CheckArea leaves it to report a predecessor that is
    // missing.
    RequireChains(checker, &DBMArea::unlock_area);
    for (const auto& area : checker.Rows<DBMArea>()) CheckArea(checker, area);
    for (const auto& stage : checker.Rows<DBMAreaStage>()) CheckStage(checker, stage);
    for (const auto& enemy : checker.Rows<DBMAreaEnemy>()) {
        enemy.RequireRow<DBMArea>(enemy.area_id);
        enemy.RequireRow<DBMEnemy>(enemy.enemy_id);
        enemy.RequireEnum<EnemyRank>("enemy_rank", enemy.enemy_rank);
        RequireWeight(enemy, "enemy_rate", enemy.enemy_rate);
        if (enemy.enemyRank() == EnemyRank::Boss) RequireBossGold(checker, enemy);
    }
}

}  // namespace loam
