/*
 * Spawns a stage's enemies in waves and keeps account of them. The constructor works out how many
 * are owed, WaitForSpawnWaves pays that off over time, and SpawnEnemy places each one and hooks up
 * its death. ActivateEnemy and DeactivateEnemy then keep the list and the count, from which the
 * stage can tell whether all are beaten.
 */
#include "battle/control/EnemyMaster.h"

#include "battle/chara/EnemyAction.h"
#include "battle/stage/StageRoots.h"
#include "framework/core/ResManager.h"

namespace loam {

// Members are initialised in the order the class declares them, and several read earlier ones, so
// that order matters. Five per wave over 3 waves makes 15 to spawn; a product of 0 or less means
// spawning without end.
EnemyMaster::EnemyMaster(PlayStage* playStage, const DBMArea& area, RowPtr<DBMAreaStage> areaStage, int stageLevel)
    : m_PlayStage(playStage),
      m_AreaStage(std::move(areaStage)),
      m_AreaEnemies(EnemyModel::Instance().GetNormalEnemiesInArea(area.area_id, m_AreaStage->spawn_limit)),
      m_EnemyLevel(area.GetEnemyLv(stageLevel)),
      m_EnemyPerWave(m_AreaStage->GetEnemyCountPerWave(stageLevel, area.stage_max)),
      m_MaxEnemySpawn(m_EnemyPerWave * m_AreaStage->wave),
      m_IsAreaBoss(area.UseAreaBoss() && stageLevel == area.stage_max),
      m_RestEnemySpawn(m_MaxEnemySpawn) {
    PerRun<Handle<EnemyMaster>>() = this;
    const EnemyModel& model = EnemyModel::Instance();
    // The boss is owed only if a row was found for it, and the same goes for the elites below.
    if (const auto boss = m_IsAreaBoss ? model.PickupBoss(area.area_id) : std::nullopt) {
        m_BossRow = boss->mEnemy;
        m_RestBossSpawn = 1;
    }
    if (const auto elite = m_AreaStage->UseEliteEnemy() ? model.PickupElite(area.area_id) : std::nullopt) {
        m_EliteRow = elite->mEnemy;
        m_RestEliteSpawn = m_AreaStage->elite_spawn;
    }
}

EnemyMaster* EnemyMaster::Current() {
    return PerRun<Handle<EnemyMaster>>();
}

bool EnemyMaster::IsElite(const CharaCore* chara) {
    const EnemyAction* action = chara ? chara->ActionAs<EnemyAction>() : nullptr;
    return action && action->IsElite();
}

CharaCore* EnemyMaster::BossEnemy() const {
    return m_Boss;
}

bool EnemyMaster::HasElite() const {
    return std::ranges::any_of(m_Enemies, [](const Handle<CharaCore>& enemy) { return IsElite(enemy.Get()); });
}

Routine EnemyMaster::WaitForSpawnWaves() {
    const DBMAreaStage& stage = *m_AreaStage;
    const float spawnDelay = std::max(stage.spawn_delay, SpawnDelayMin);

    co_await NextFrame();
    if (m_RestEliteSpawn > 0 && stage.elite_wave <= 0) SpawnElite();
    if (m_RestBossSpawn > 0 && stage.boss_wave <= 0) SpawnBoss();

    // The waves go on while a boss or elite is owed, even with no common enemies left. With 3
    // waves and a boss_wave of 5, waves 4 and 5 only let time pass until the boss comes.
    for (int wave = 1; IsInfinitySpawn() || CountOwed() > 0; ++wave) {
        for (int count = 0; IsInfinitySpawn() || m_RestEnemySpawn > 0;) {
            co_await Seconds(spawnDelay);
            if (!SpawnEnemy(PickupEnemy())) continue;
            --m_RestEnemySpawn;
            // When spawning is endless, this break is the only way out of a wave.
            if (++count >= m_EnemyPerWave) break;
        }
        // One elite a wave: with 2 owed and an elite_wave of 3, they follow the enemies of waves 3
        // and 4.
        if (m_RestEliteSpawn > 0 && wave >= stage.elite_wave) {
            co_await Seconds(spawnDelay);
            SpawnElite();
        }
        if (m_RestBossSpawn > 0 && wave >= stage.boss_wave) {
            co_await Seconds(spawnDelay);
            SpawnBoss();
        }
        co_await Seconds(std::max(stage.wave_interval, SpawnIntervalMin));
    }
}

RowPtr<DBMEnemy> EnemyMaster::PickupEnemy() const {
    if (m_AreaEnemies.enemies.empty()) return nullptr;
    return EnemyModel::Instance().PickupEnemy(m_AreaEnemies.enemies, m_AreaEnemies.totalRate).mEnemy;
}

EnemyAction* EnemyMaster::SpawnEnemy(const RowPtr<DBMEnemy>& row) {
    const CharaCore* source = row ? ResManager::Instance().GetEnemyPrefab<CharaCore>(row->prefab_id) : nullptr;
    // The template is checked for an EnemyAction before anything is placed, as the placed enemy's
    // action is used below without another check.
    if (!m_PlayStage || !source || !source->ActionAs<EnemyAction>()) return nullptr;
    CharaCore& enemy = m_PlayStage->Place(*source, m_PlayStage->EnemySpawnPosition());
    enemy.onDying.Set(*this, std::bind_front(&EnemyMaster::OnDyingEnemy, this));
    EnemyAction* action = enemy.ActionAs<EnemyAction>();
    action->SetEnemy(row, m_EnemyLevel, m_SkillDebuff);
    // Counted here rather than on activation, so that an enemy not yet listed already keeps the
    // stage from looking cleared.
    ++m_CountSpawnEnemy;
    return action;
}

void EnemyMaster::SpawnBoss() {
    // Taken off before the attempt, so a failed spawn is not repeated and listeners to
    // onSpawnWrittenOff find the boss no longer owed.
    --m_RestBossSpawn;
    EnemyAction* boss = SpawnEnemy(m_BossRow);
    if (!boss) return onSpawnWrittenOff();
    boss->SetBoss(true);
    m_Boss = boss->GetObject().Get<CharaCore>();
}

void EnemyMaster::SpawnElite() {
    --m_RestEliteSpawn;
    EnemyAction* elite = SpawnEnemy(m_EliteRow);
    if (!elite) return onSpawnWrittenOff();
    elite->SetElite(true);
}

void EnemyMaster::ActivateEnemy(CharaCore& chara, const std::function<void(CharaCore&)>& onFirstActivate) {
    // A repeated activation changes nothing, so onFirstActivate runs once while the enemy is
    // listed.
    if (std::ranges::count(m_Enemies, &chara, &Handle<CharaCore>::Get) > 0) return;
    // Ids start at 1, and 0 or less stands for none yet. An id already given is kept.
    if (chara.UnitUId() <= 0) chara.AssignUnitUId(++m_LastEnemyUId);
    m_Enemies.emplace_back(&chara);
    onFirstActivate(chara);
}

void EnemyMaster::DeactivateEnemy(CharaCore& chara) {
    std::erase(m_Enemies, &chara);
    // The count drops whether or not the enemy was listed, so this must be called exactly once for
    // each one spawned.
    --m_CountSpawnEnemy;
}

void EnemyMaster::OnDyingEnemy(CharaCore& enemy) {
    // Until a boss has been spawned m_Boss is null, and the flag is false.
    onEnemyDying(enemy, &enemy == m_Boss);
}

}  // namespace loam
