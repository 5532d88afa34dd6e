// How long the board stays busy after a move, against what the player sees of it.
#include <map>

#include "battle/StageTest.h"
#include "battle/units/UnitChara.h"
#include "battle/units/UnitGimmick.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace loam {
namespace {

using SettleTest = StageTest;

// Every picture of the board with where it is, how it is tinted and faded, and whether particles fly. The outlines that
// mark the groups at each rest are left out, and so is a guard that idles on its block, as it does for as long as the
// board stands still.
std::map<const Renderer*, std::string> Looks(const PuzzleField& board) {
    std::map<const Renderer*, std::string> looks;
    for (Renderer* renderer : board.GetObject().GetAllInChildren<Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        bool isIdling = false;
        for (const Object* up = &renderer->GetObject(); up && !isIdling; up = up->Parent())
            if (const Animator* animator = up->Get<Animator>()) isIdling = animator->CurrentState() == "Idle";
        if (isIdling) continue;
        std::string& look = looks[renderer];
        const auto add = [&look](const auto& value) {
            look.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        if (const auto* particles = dynamic_cast<const ParticleSystem*>(renderer)) {
            add(particles->ParticleCount());
            continue;
        }
        add(renderer->GetObject().LocalToWorld());
        add(renderer->GetColor());
        add(renderer->GetMaterial().GetFloat("_AlphaBlend"));
        add(renderer->GetMaterial().GetColor("_ChangeColor"));
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) add(sprite->GetSprite());
    }
    return looks;
}

TEST_F(SettleTest, TheBoardTakesAMoveAsSoonAsItLooksStill) {
    const struct {
        const char* name;
        int gimmick;
        const char* rows;
        // Drags the block at the top left down the column rather than touching the board.
        bool isLongDrag;
    } cases[] = {
        {"a merge", 0, "111", false},
        {"a merge in a column", 0, "1 1 1", false},
        {"a guard's rank-up", 0, "aaa", false},
        {"a long drag", 0, "1 . . . . .11", true},
        {"a cascade", 0, "555555 .555 ..5 111 ...5 ...555", false},
        {"a chest", 0, "444", false},
        {"rocks", 0, "555", false},
        {"a magic stone", 300, "555", false},
        {"a potion", 200, "555", false},
    };
    for (const auto& move : cases) {
        SCOPED_TRACE(move.name);
        Start(QuietRow(move.gimmick));
        Lay(move.rows);
        RunFor(0.5f);
        if (move.isLongDrag) {
            m_Finger.Down(At(0, 5));
            for (int y = 4; y >= 0; --y) m_Finger.MoveTo(At(0, y), 5);
            m_Finger.Up();
        } else {
            Touch();
        }
        ASSERT_TRUE(Board().IsBusy());
        // The longest run of frames without a change, the one in which the board rests included. The next frame
        // takes a press.
        int stillFrames = 0, longestStill = 0;
        for (auto [looks, frames] = std::pair(Looks(Board()), 0); Board().IsBusy(); ++frames) {
            ASSERT_LT(frames, 600);
            Step();
            auto now = Looks(Board());
            stillFrames = now == looks ? stillFrames + 1 : 0;
            longestStill = std::max(longestStill, stillFrames);
            looks = std::move(now);
        }
        EXPECT_LE(longestStill, 1) << "frames that looked still while the board took no move";
    }
}

// The board waits for an effect's last particle, so sparks that outlived the picture would keep it busy with next to
// nothing on the screen.
TEST_F(SettleTest, AGimmicksSparksAreGoneWhenItsPictureIs) {
    Start();
    int played = 0;
    for (const int unitId : {12, 100, 201, 301}) {
        SCOPED_TRACE(unitId);
        auto* unit = dynamic_cast<UnitGimmick*>(UnitAction::Create(unitId, m_World.Get()));
        ASSERT_TRUE(unit);
        const Animator& animator = *unit->GetObject().template GetInChildren<Animator>();
        bool isDone = false;
        unit->Effect([&] { isDone = true; });
        int frame = 0, clipEnd = -1;
        for (; !isDone; ++frame) {
            ASSERT_LT(frame, 600);
            Step();
            if (clipEnd < 0 && animator.NormalizedTime("Effect") >= 1) clipEnd = frame;
        }
        ASSERT_GE(clipEnd, 0);
        EXPECT_LE(frame - clipEnd, 3) << "frames of sparks after the picture was gone";
        unit->GetObject().Destroy();
        ++played;
    }
    EXPECT_EQ(played, 4);
}

// A paused battle holds still, the guards on the board with the field, so that nothing of it need be painted again;
// the same guard standing alone, as in the result popup, idles on.
TEST_F(SettleTest, AGuardOnTheBoardHoldsStillWhileTheBattleIsPaused) {
    Start();
    Lay("a");
    WaitForRest();
    Object* guard = nullptr;
    int prefabId = 0;
    for (int cell = 0; cell < 36 && !guard; ++cell)
        if (auto* unit = dynamic_cast<UnitChara*>(Board().BlockAt({cell % 6, cell / 6})->Unit())) {
            guard = &unit->GetObject();
            prefabId = unit->PrefabId();
        }
    ASSERT_TRUE(guard) << "no guard stands on the board";
    UnitAction* alone = UnitAction::Create(prefabId, m_World.Get());
    ASSERT_TRUE(alone);
    const auto poses = [](const Object& object) {
        std::vector<Mat4> poses;
        for (const Renderer* renderer : object.GetAllInChildren<Renderer>())
            poses.push_back(renderer->GetObject().LocalToWorld());
        return poses;
    };
    Master().PauseGame();
    Step();
    const auto onBoard = poses(*guard), standing = poses(alone->GetObject());
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_EQ(poses(*guard), onBoard) << "a guard on the board moved while the battle was paused";
    EXPECT_NE(poses(alone->GetObject()), standing) << "a guard standing alone stopped idling";
    Master().ResumeGame();
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_NE(poses(*guard), onBoard) << "a guard on the board stopped idling once the battle went on";
}

}  // namespace
}  // namespace loam
