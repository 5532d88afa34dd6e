// Spawns and tracks the enemies of one stage. An enemy is counted when it is spawned, listed when it starts and counted
// off when its object goes. Every boss and elite that is owed is either delivered or written off, so a stage with a
// finite number of waves always comes to an end.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "gamestate/models/EnemyModel.h"
#include "gamestate/status/BuffState.h"

namespace loam {

class CharaCore;
class EnemyAction;
class PlayStage;

class EnemyMaster : public Tracked {
public:
    static constexpr float SpawnDelayMin = 0.1f, SpawnIntervalMin = 1;

    EnemyMaster(PlayStage* playStage, const DBMArea& area, RowPtr<DBMAreaStage> areaStage, int stageLevel);

    // The last one made, while it lives.
    static EnemyMaster* Current();
    static bool IsElite(const CharaCore* chara);

    // The flag is true for the area's boss.
    Event<CharaCore&, bool> onEnemyDying;
    // A boss or an elite could not be spawned and is no longer owed.
    Event<> onSpawnWrittenOff;

    // The waves, on scaled time. Start it on this object.
    Routine WaitForSpawnWaves();

    void ActivateEnemy(CharaCore& chara, const std::function<void(CharaCore&)>& onFirstActivate);
    void DeactivateEnemy(CharaCore& chara);

    // In the order in which they started, the dead included until they are removed.
    const std::vector<Handle<CharaCore>>& Enemies() const { return m_Enemies; }
    CharaCore* BossEnemy() const;
    // Whether an elite is listed, as the boss is, from its start until its object goes.
    bool HasElite() const;
    bool IsAreaBoss() const { return m_IsAreaBoss; }
    int CountSpawnEnemy() const { return m_CountSpawnEnemy; }
    int RestEnemySpawn() const { return m_RestEnemySpawn; }
    bool IsInfinitySpawn() const { return m_MaxEnemySpawn <= 0; }
    bool IsAllEnemyBeated() const { return m_CountSpawnEnemy <= 0 && CountOwed() <= 0; }

    void ApplySkill(const RowPtr<DBMSkill>& skill) { *m_SkillDebuff = m_SkillDebuff->ApplySkill(skill); }
    // For the enemies' status records, which follow its changes.
    std::shared_ptr<const DebuffState> Debuff() const { return m_SkillDebuff; }

private:
    int CountOwed() const { return m_RestEnemySpawn + m_RestBossSpawn + m_RestEliteSpawn; }
    RowPtr<DBMEnemy> PickupEnemy() const;
    // Null, and not counted, without a row or its template.
    EnemyAction* SpawnEnemy(const RowPtr<DBMEnemy>& row);
    void SpawnBoss();
    void SpawnElite();
    void OnDyingEnemy(CharaCore& enemy);

    Handle<PlayStage> m_PlayStage;
    RowPtr<DBMAreaStage> m_AreaStage;
    EnemyModel::Pool m_AreaEnemies;
    RowPtr<DBMEnemy> m_BossRow, m_EliteRow;
    int m_EnemyLevel, m_EnemyPerWave, m_MaxEnemySpawn;
    bool m_IsAreaBoss;

    int m_RestEnemySpawn, m_RestBossSpawn = 0, m_RestEliteSpawn = 0;
    int m_CountSpawnEnemy = 0, m_LastEnemyUId = 0;
    std::vector<Handle<CharaCore>> m_Enemies;
    Handle<CharaCore> m_Boss;
    std::shared_ptr<DebuffState> m_SkillDebuff = std::make_shared<DebuffState>();
};

}  // namespace loam
