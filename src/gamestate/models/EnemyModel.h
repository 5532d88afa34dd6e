// Which enemies an area fields, and the picks among them. All draws come from the shared generator.
#pragma once

#include <optional>
#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/info/EnemyInfo.h"

namespace loam {

class EnemyModel : public SingletonBase<EnemyModel> {
public:
    using EnemyRank = DBMAreaEnemy::EnemyRank;

    struct Pool {
        std::vector<EnemyInfo> enemies;
        int totalRate = 0;
    };

    RowPtr<DBMEnemy> GetMasterEnemy(int enemyId) const;
    const RowList<DBMAreaEnemy>& GetMasterAreaEnemies(int areaId) const;
    const RowList<DBMEnemyDrop>& GetMasterEnemyDrops(int enemyId) const;

    // A limit above 0 keeps a random subset of at most that many.
    Pool GetEnemiesInArea(int areaId, EnemyRank enemyRank, int limit = 0) const;
    Pool GetNormalEnemiesInArea(int areaId, int limit = 0) const {
        return GetEnemiesInArea(areaId, EnemyRank::Normal, limit);
    }

    // By weight. Raises RuleError when no enemy has any.
    EnemyInfo PickupEnemy(const std::vector<EnemyInfo>& enemyInfos, int totalRate) const;
    // With equal chances; nothing when the area has none.
    std::optional<EnemyInfo> PickupElite(int areaId) const { return PickupOfRank(areaId, EnemyRank::Elite); }
    std::optional<EnemyInfo> PickupBoss(int areaId) const { return PickupOfRank(areaId, EnemyRank::Boss); }

private:
    std::optional<EnemyInfo> PickupOfRank(int areaId, EnemyRank enemyRank) const;
};

}  // namespace loam
