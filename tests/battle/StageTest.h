// The fixture of every test that plays a stage: the real play world, a new player, and a record of what the battle has
// told its screen. Lessons are finished as soon as they are raised, unless the test holds them.
#pragma once

#include <string_view>
#include <vector>

#include "battle/control/EnemyMaster.h"
#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleField.h"
#include "gamestate/GameStateTest.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "support/TestPointer.h"

namespace loam {

class StageTest : public GameStateTest {
protected:
    struct Heard {
        int completions = 0, heroDeaths = 0;
        std::vector<std::vector<SkillInfo>> offers;
        std::vector<TutorialStep> lessons;
        // The ends of the lessons that are held on the screen.
        std::vector<Action> heldLessons;
    };

    // A stage of that area's table.
    static DBMAreaStage Row(int areaId, int stageId);
    // The level of that area's final stage.
    static int LastLevel(int areaId);
    // One whose only enemy comes after an hour.
    static DBMAreaStage QuietRow(int gimmickUnitId = 0);

    // Builds the world anew and prepares that row as stage 1 of its area.
    void Prepare(const DBMAreaStage& row, int level = 1);
    // Also starts it and waits for the board.
    void Start(const DBMAreaStage& row = QuietRow(), int level = 1);
    // Fails the test after that many seconds.
    void RunUntil(const std::function<bool()>& condition, float seconds = 20);
    void WaitForRest();

    static GameMaster& Master() { return *GameMaster::Current(); }
    static PuzzleField& Board() { return *Master().GetPuzzleField(); }
    static EnemyMaster& Waves() { return *Master().GetEnemyMaster(); }
    // The hero and the guards.
    static std::vector<CharaCore*> Allies();
    static void Kill(CharaCore& chara);

    static Vec2 At(int x, int y);
    // The types, with the rows from the top and a space between them.
    static std::string Deck();
    // Sets the rows from the top left: a digit is that type at rank 0, 'a' to 'e' are the types at rank 1, and every
    // other cell gets a block that matches nothing.
    static void Lay(std::string_view rows);
    // Picks up a block and puts it back, which starts a matching pass.
    void Touch() { m_Finger.Tap(At(5, 0)); }
    void MakeBotMove();

    Handle<Object> m_World;
    Heard m_Heard;
    bool m_HoldLessons = false;
    Tracked m_Listener;
    TestPointer m_Finger{[this] { Step(); }};
};

}  // namespace loam
