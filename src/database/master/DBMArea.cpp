/*
 * Computes enemy levels, gold and wave sizes along a level curve, and after each import groups the
 * stage, enemy and drop rows by area in a fixed order.
 */
#include "database/master/DBMArea.h"

#include <tuple>

#include "framework/util/FormatText.h"

namespace loam {

namespace {

int LevelCurve(int min, int max, int level, int maxLevel) {
    if (maxLevel == 0) return min;
    const float t = static_cast<float>(level) / static_cast<float>(maxLevel);
    // The cast drops the fraction: from 10 to 15, level 1 of 4 gives 11.25 and so 11. A level
    // above maxLevel runs past max.
    return static_cast<int>((static_cast<float>(max) - static_cast<float>(min)) * t + static_cast<float>(min));
}

}  // namespace

std::string DBMArea::IdToThumbnailKey(int areaId) {
    return FormatText("area_{0:00}", areaId);
}

int DBMArea::GetEnemyLv(int stageLevel) const {
    return LevelCurve(enemy_lv_min, enemy_lv_max, stageLevel, stage_max);
}

int DBMArea::GetGoldBase(int stageLevel) const {
    return LevelCurve(gold_min, gold_max, stageLevel, stage_max);
}

int DBMAreaStage::GetEnemyCountPerWave(int nowLv, int maxLv) const {
    return maxLv > 0 ? LevelCurve(epw_min, epw_max, nowLv, maxLv) : 0;
}

void DBMAreaStageCache::OnAfterImport() {
    BuildIndex(&DBMAreaStage::area_id, [](const DBMAreaStage& row) { return row.stage_id; });
}

void DBMAreaEnemyCache::OnAfterImport() {
    BuildIndex(&DBMAreaEnemy::area_id,
               [](const DBMAreaEnemy& row) { return std::tuple(row.enemy_rate, row.enemy_id); });
}

void DBMAreaDropCache::OnAfterImport() {
    // The whole-number division sets sure drops apart: 100 gives -1, while 5 and 30 give 0, so the
    // order is 100, 5, 30.
    BuildIndex(&DBMAreaDrop::area_id,
               [](const DBMAreaDrop& row) { return std::tuple(-(row.drop_rate / 100), row.drop_rate, row.detail_no); });
}

}  // namespace loam
