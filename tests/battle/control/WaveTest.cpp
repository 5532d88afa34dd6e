/*
 * Runs stages from hand-made rows and checks when enemies come, when the stage completes and how
 * far the camera steps back. The timing tests turn each run into one string, so a whole schedule
 * is compared at once. The camera test lets enemies stand instead, and reads the rig's share after
 * it has had time to settle.
 */
#include <gmock/gmock.h>

#include "battle/StageTest.h"
#include "battle/chara/EnemyAction.h"
#include "battle/stage/TallScreenRig.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"

namespace loam {
namespace {

struct WaveTest : StageTest {
    // Removes every enemy as it comes, and gives their kinds and times, such as "n1.0 e1.5 B2.0".
    std::string Watch(DBMAreaStage row, int level, float seconds) {
        row.area_id = 2;
        // Pins the range to one value, so each wave's size is fixed and the rows need only give
        // the minimum.
        row.epw_max = row.epw_min;
        Prepare(row, level);
        Master().StartGame();
        std::string seen;
        // A power of two, so adding it up in a float stays exact and the tenths don't drift.
        constexpr float frame = 1 / 512.f;
        for (float time = 0; time < seconds; time += frame) {
            Step(1, frame);
            // Walks a copy, so destroying an enemy can't disturb the loop.
            for (CharaCore* enemy : std::vector(Waves().Enemies())) {
                const auto& action = *enemy->ActionAs<EnemyAction>();
                seen += FormatText("{0}{1:F1} ", action.IsBoss() ? "B" : action.IsElite() ? "e" : "n", time);
                enemy->GetObject().Destroy();
            }
        }
        return seen;
    }
};

// In the first row the delay of 0.5 gives 0.5 and 1.0; the interval of 2 then runs from the last
// spawn, so the next wave starts at 1.0 + 2 + 0.5 = 3.5.
TEST_F(WaveTest, EnemiesComeOnTime) {
    const struct {
        DBMAreaStage row;
        int level;
        const char* spawns;
        // Only the row with wave = 0 expects none: its enemies keep coming for as long as it is
        // watched.
        int completions = 1;
    } cases[] = {
        // clang-format off
        {{.wave = 2, .wave_interval = 2, .spawn_delay = .5, .epw_min = 2}, 1, "n0.5 n1.0 n3.5 n4.0 "},
        // The delays have a floor.
        {{.wave = 2, .epw_min = 2}, 1, "n0.1 n0.2 n1.3 n1.4 "},
        {{.wave = 1, .spawn_delay = .5, .epw_min = 1, .elite_spawn = 1}, LastLevel(2), "e0.0 B0.0 n0.5 "},
        {{.wave = 2, .spawn_delay = .5, .epw_min = 1, .elite_spawn = 1, .elite_wave = 1, .boss_wave = 2}, LastLevel(2), "n0.5 e1.0 n2.5 B3.0 "},
        // Elites that are owed outlast the waves.
        {{.wave = 1, .spawn_delay = .5, .epw_min = 1, .elite_spawn = 2, .elite_wave = 2}, 1, "n0.5 e2.0 e3.5 "},
        {{.wave = 0, .spawn_delay = .5, .epw_min = 1}, 1, "n0.5 n2.0 n3.5 ", 0},
        // clang-format on
    };
    for (const auto& [row, level, spawns, completions] : cases) {
        EXPECT_EQ(Watch(row, level, 4.5f), spawns);
        // Compared per row, so the count has to start from zero again with each run.
        EXPECT_EQ(m_Heard.completions, completions) << spawns;
    }
}

TEST_F(WaveTest, AStageIsWonWithoutTheBossAndElitesThatCannotBeSpawned) {
    for (const char* id : {"2105", "2201"}) Resources::Overlay(std::string("Prefabs/Characters/enemies/") + id, {});
    const DBMAreaStage row{
        .wave = 1, .spawn_delay = .5, .epw_min = 1, .elite_spawn = 1, .elite_wave = 1, .boss_wave = 1};
    // Neither the elite nor the boss may hold up the completion.
    EXPECT_EQ(Watch(row, LastLevel(2), 2), "n0.5 ");
    EXPECT_EQ(m_Heard.completions, 1);
}

// The camera steps back toward the right while an elite stands, a share of the boss's step, and comes back once it has
// gone; the boss brings the whole step.
TEST_F(WaveTest, TheCameraFramesAnEliteWithAShareOfTheBosssStep) {
    const auto shareAfter = [this](float seconds) {
        for (float time = 0; time < seconds; time += 1 / 64.f) Step(1, 1 / 64.f);
        return Camera::Main()->GetObject().GetInParents<TallScreenRig>()->BossShare();
    };
    const auto elites = [] {
        std::vector<CharaCore*> found;
        for (CharaCore* enemy : Waves().Enemies())
            if (enemy->ActionAs<EnemyAction>()->IsElite()) found.push_back(enemy);
        return found;
    };
    Prepare({.area_id = 3, .wave = 1, .spawn_delay = .1f, .epw_min = 1, .epw_max = 1});
    Master().StartGame();
    RunUntil([] { return !Waves().Enemies().empty(); });
    EXPECT_FLOAT_EQ(shareAfter(2), 0) << "a normal enemy";

    // The long delay keeps normal enemies away for the whole measurement, while the elite comes
    // without waiting for it.
    Prepare({.area_id = 3, .wave = 1, .spawn_delay = 30, .epw_min = 1, .epw_max = 1, .elite_spawn = 1});
    Master().StartGame();
    RunUntil([&] { return !elites().empty(); });
    const float share = shareAfter(2);
    EXPECT_GT(share, 0.5f);
    EXPECT_LT(share, 1);
    EXPECT_FLOAT_EQ(shareAfter(1), share) << "it holds there";
    // The list holds only what stood when it was built, apart from the live one that Destroy may
    // change.
    for (CharaCore* elite : elites()) elite->GetObject().Destroy();
    EXPECT_FLOAT_EQ(shareAfter(2), 0);

    // The boss needs the area's last level, hence the other area and level here.
    Prepare({.area_id = 2, .wave = 1, .spawn_delay = 30, .epw_min = 1, .epw_max = 1, .boss_wave = 0}, LastLevel(2));
    Master().StartGame();
    RunUntil([] { return Waves().BossEnemy() != nullptr; });
    EXPECT_FLOAT_EQ(shareAfter(2), 1);
}

}  // namespace
}  // namespace loam
