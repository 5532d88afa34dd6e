/*
 * Keeps a running battle at a steady load by nudging it a little on each call. Sustain sets the
 * weather, then corrects the guards on the puzzle board and the enemies on the stage by at most
 * one each, and last heals both sides. Numbers are thus reached over many frames, and the calls
 * must go on for them to hold.
 */
#include "HeavyBattle.h"

#include "../Driver.h"
#include "battle/chara/CharaCore.h"
#include "battle/chara/EnemyAction.h"
#include "battle/control/EnemyMaster.h"
#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleField.h"
#include "battle/stage/StageRoots.h"
#include "battle/stage/Weather.h"
#include "framework/core/ResManager.h"

namespace loam::playtest::HeavyBattle {
namespace {

// More than any one frame's hits take.
constexpr int SturdyLife = 5000;

// Passes 3750 and 5000 to SetLife. The dead are left alone, so an enemy struck down by
// MusterEnemies is not revived.
void Heal(const CharaCore* chara) {
    if (chara && chara->IsAlive()) chara->charaHealth()->SetLife(SturdyLife * 3 / 4, SturdyLife);
}

// Guards come and go with their blocks, one a frame.
void MusterGuards(const PuzzleField& board) {
    // The board is left untouched while it is busy or a block is selected.
    if (!board.IsReadyAction() || board.SelectedBlock()) return;
    std::vector<PuzzleBlock*> guards, others;
    for (int y = 0; y < PuzzleField::MaxRows; ++y) {
        for (int x = 0; x < PuzzleField::MaxCols; ++x) {
            PuzzleBlock* block = board.BlockAt({x, y});
            (block->IsUnitType() && block->Rank() > 0 ? guards : others).push_back(block);
        }
    }
    // Rank 0 takes a block out of the count. The list itself still holds the surplus, so the next
    // line returns and nothing is added in the same call.
    if (guards.size() > Guards) guards.back()->SetBlockType(guards.back()->Type(), 0);
    if (guards.size() >= Guards) return;
    // No neighbours get the same type, so no three of them merge.
    PuzzleBlock& block = *others[others.size() / 2];
    const Vec2i cell = block.GridPos();
    // The rank follows the column, from 1 to 3: column 4 gives 2. It must be above 0 for the block
    // to count as a guard.
    block.SetBlockType(UnitBlockTypes[(cell.x + 2 * cell.y) % std::size(UnitBlockTypes)], 1 + cell.x % 3);
}

// One comes or dies in a frame.
void MusterEnemies(const GameMaster& battle) {
    std::vector<CharaCore*> living;
    for (CharaCore* enemy : battle.GetEnemyMaster()->Enemies())
        if (enemy->IsAlive()) living.push_back(enemy);
    if (living.size() > Enemies) living.front()->HitDamage(SturdyLife);
    if (living.size() >= Enemies) return;

    const auto kinds = EnemyModel::Instance().GetNormalEnemiesInArea(battle.AreaId()).enemies;
    if (kinds.empty()) throw Failure("the heavy battle's area has no enemies to send");
    // The living count walks through the kinds in turn: with 12 living and 5 kinds, index 2 is
    // sent.
    const RowPtr<DBMEnemy>& row = kinds[living.size() % kinds.size()].mEnemy;
    PlayStage& stage = *battle.GetPlayStage();
    stage.Place(*ResManager::Instance().GetEnemyPrefab<CharaCore>(row->prefab_id), stage.EnemySpawnPosition())
        .ActionAs<EnemyAction>()
        ->SetEnemy(row, 1, battle.GetEnemyMaster()->Debuff());
}

}  // namespace

void Sustain() {
    const GameMaster& battle = *GameMaster::Current();
    if (Weather& weather = *battle.GetWeather(); weather.GetWeatherType() != WeatherType::Rainy)
        weather.SetWeatherQuick(WeatherType::Rainy, Weather::StartNoon);
    MusterGuards(*battle.GetPuzzleField());
    MusterEnemies(battle);

    const auto& enemies = battle.GetEnemyMaster()->Enemies();
    for (const CharaCore* enemy : enemies) Heal(enemy);
    // The allies are found as the first enemy's targets, so without enemies there is nobody to
    // ask.
    if (enemies.empty()) return;
    for (const CharaCore* ally : battle.GetTargets(*enemies.front())) Heal(ally);
}

void HealHero() {
    Heal(GameMaster::Current()->GetHero());
}

}  // namespace loam::playtest::HeavyBattle
