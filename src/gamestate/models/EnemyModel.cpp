/*
 * Narrows an area's enemy rows to one rank and draws from them. GetEnemiesInArea returns the
 * enemies with their summed weight, which PickupEnemy needs as the range of its roll. PickupOfRank
 * starts from the same pool but ignores the weights.
 */
#include "gamestate/models/EnemyModel.h"

#include <tuple>

#include "database/core/DBModel.h"
#include "framework/util/Extensions.h"
#include "framework/util/XORandom.h"
#include "gamestate/models/RuleError.h"
#include "gamestate/models/WeightedPick.h"

namespace loam {

namespace {

// An enemy without an area row has no weight.
int RateOf(const EnemyInfo& enemy) {
    return enemy.mAreaEnemy ? enemy.mAreaEnemy->enemy_rate : 0;
}

}  // namespace

RowPtr<DBMEnemy> EnemyModel::GetMasterEnemy(int enemyId) const {
    return DBModel::Instance().dbMEnemyCache.Find(enemyId);
}

const RowList<DBMAreaEnemy>& EnemyModel::GetMasterAreaEnemies(int areaId) const {
    return OrEmpty(DBModel::Instance().dbMAreaEnemyCache.FindByAreaId(areaId));
}

const RowList<DBMEnemyDrop>& EnemyModel::GetMasterEnemyDrops(int enemyId) const {
    return OrEmpty(DBModel::Instance().dbMEnemyDropCache.FindByEnemyId(enemyId));
}

EnemyModel::Pool EnemyModel::GetEnemiesInArea(int areaId, EnemyRank enemyRank, int limit) const {
    // Works on a copy, because the getter gives a reference to a list that must not be filtered or
    // shuffled.
    RowList<DBMAreaEnemy> rows = GetMasterAreaEnemies(areaId);
    std::erase_if(rows, [&](const auto& row) { return row->enemyRank() != enemyRank; });
    if (limit > 0) {
        // Shuffling before the cut makes the subset random. Sorting by rate and id afterwards
        // gives the same subset the same order, however it was drawn.
        XORShuffle(rows);
        if (std::ssize(rows) > limit) rows.resize(limit);
        rows = SortedBy(std::move(rows), [](const auto& row) { return std::tuple(row->enemy_rate, row->enemy_id); });
    }
    Pool pool;
    for (const auto& row : rows)
        if (const auto mEnemy = GetMasterEnemy(row->enemy_id)) pool.enemies.push_back({mEnemy, row});
    pool.totalRate = TotalWeight(pool.enemies, RateOf);
    return pool;
}

EnemyInfo EnemyModel::PickupEnemy(const std::vector<EnemyInfo>& enemyInfos, int totalRate) const {
    // totalRate has to be the sum for this same list, or the roll no longer matches the weights.
    const EnemyInfo* enemy = PickByWeight(enemyInfos, RateOf, XORandom::RandRange(0, totalRate), std::greater());
    if (!enemy) throw RuleError("Failure pickup enemy");
    return *enemy;
}

std::optional<EnemyInfo> EnemyModel::PickupOfRank(int areaId, EnemyRank enemyRank) const {
    const std::vector<EnemyInfo> enemies = GetEnemiesInArea(areaId, enemyRank).enemies;
    if (enemies.empty()) return std::nullopt;
    return GetXORandom(enemies);
}

}  // namespace loam
