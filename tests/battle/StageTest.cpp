/*
 * Spawns a play world over one stage row that the test hands in, and drives it frame by frame.
 * Preparing puts the row into the master table and the player's area cache, replaces an earlier
 * world, and hooks the listeners before the stage itself is prepared, so what the battle raises
 * from then on lands in the record. Starting also waits until the board rests, after which the
 * helpers can read it, lay it out or drag on it.
 */
#include "battle/StageTest.h"

#include "battle/chara/CharaCore.h"
#include "engine/core/Strings.h"
#include "framework/core/AppManager.h"
#include "gamestate/models/AreaModel.h"
#include "harness/BoardBot.h"

namespace loam {

DBMAreaStage StageTest::Row(int areaId, int stageId) {
    return *AreaModel::Instance().GetMasterAreaStage(areaId, stageId);
}

int StageTest::LastLevel(int areaId) {
    return AreaModel::Instance().GetMasterArea(areaId)->stage_max;
}

DBMAreaStage StageTest::QuietRow(int gimmickUnitId) {
    return {.area_id = 1,
            .stage_id = 1,
            .wt_type = static_cast<int>(WeatherType::Sunny),
            .gimmick_unit_id = gimmickUnitId,
            .wave = 1,
            .spawn_delay = Hour,
            .epw_min = 1,
            .epw_max = 1,
            .prefab_id = 1};
}

void StageTest::Prepare(const DBMAreaStage& row, int level) {
    SetMaster(DBMAreaStage::TableName, "[" + JsonParser::Encode(row) + "]");
    // The row is entered as number 1 whatever its stage_id, so the stage prepared below is 1 and
    // not that id.
    Db().dbTAreaCache.Upsert({.area_id = row.area_id, .stages = {{.no = 1, .stage_id = row.stage_id, .level = level}}});
    // It bends the world.
    AppManager::Instance();
    if (m_World) m_World->Destroy();
    m_World = &Spawn(R"(<Object use="Stage/PlayWorld"/>)");
    Step();

    // A second Prepare in one test counts from zero again, but m_HoldLessons keeps what the test
    // set.
    m_Heard = {};
    Master().onCompleteMission.Add(m_Listener, [this] { ++m_Heard.completions; });
    Master().onHeroDying.Add(m_Listener, [this] { ++m_Heard.heroDeaths; });
    Master().onSelectSkill.Add(m_Listener, [this](const auto& offers) { m_Heard.offers.push_back(offers); });
    Master().onTutorialStep.Add(m_Listener, [this](TutorialStep step, const Action& done) {
        m_Heard.lessons.push_back(step);
        if (m_HoldLessons) return m_Heard.heldLessons.push_back(done);
        done();
    });
    ASSERT_TRUE(Master().PrepareStage(row.area_id, 1));
}

void StageTest::Start(const DBMAreaStage& row, int level) {
    Prepare(row, level);
    Master().StartGame();
    WaitForRest();
}

// The condition is tried before the first step, so one that holds already costs no frame. The
// assertion leaves only this function: a caller such as Start runs on after a timeout.
void StageTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    for (float time = 0; !condition(); time += FrameTime) {
        ASSERT_LT(time, seconds) << "it did not happen in time";
        Step();
    }
}

void StageTest::WaitForRest() {
    RunUntil([] { return !Board().IsBusy(); });
}

std::vector<CharaCore*> StageTest::Allies() {
    std::vector<CharaCore*> allies = Master().BulletRoot().GetAllInChildren<CharaCore>();
    std::erase_if(allies, [](const CharaCore* chara) { return !chara->IsPlayerSide(); });
    return allies;
}

void StageTest::Kill(CharaCore& chara) {
    chara.HitDamage(chara.CurrentLife());
}

Vec2 StageTest::At(int x, int y) {
    return BoardBot::CellOnScreen(Board(), {x, y});
}

std::string StageTest::Deck() {
    std::string text;
    for (int y = PuzzleField::MaxRows - 1; y >= 0; --y) {
        for (int x = 0; x < PuzzleField::MaxCols; ++x)
            text += std::to_string(static_cast<int>(Board().BlockAt({x, y})->Type()));
        if (y > 0) text += ' ';
    }
    return text;
}

void StageTest::Lay(std::string_view rows) {
    const auto lines = Split(rows);
    int oddRank = 10;
    for (int row = 0; row < PuzzleField::MaxRows; ++row) {
        for (int x = 0; x < PuzzleField::MaxCols; ++x) {
            const char mark = row < std::ssize(lines) && x < std::ssize(lines[row]) ? lines[row][x] : '.';
            PuzzleBlock& block = *Board().BlockAt({x, PuzzleField::MaxRows - 1 - row});
            // Each filler is Gold at a rank of its own, from 11 up, so no two are alike. Of the
            // marks, '3' gives type 3 at rank 0, and 'c', as 'c' - 'a' + 1, type 3 at rank 1.
            if (mark == '.')
                block.SetBlockType(BlockType::Gold, ++oddRank);
            else
                block.SetBlockType(static_cast<BlockType>(mark >= 'a' ? mark - 'a' + 1 : mark - '0'), mark >= 'a');
        }
    }
}

// The plan must hold at least one point, since the finger goes down on its first.
void StageTest::MakeBotMove() {
    const std::vector<Vec2> points = BoardBot::PlanDrag(Board());
    m_Finger.Down(points.front());
    for (const Vec2& point : points) m_Finger.MoveTo(point, 4);
    m_Finger.Up();
}

}  // namespace loam
