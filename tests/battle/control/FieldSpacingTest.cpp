// Fighters of one side that strike one foe stand round it rather than on one another.
#include <gtest/gtest.h>

#include "battle/chara/ArenaTest.h"
#include "battle/control/FieldSpacing.h"

namespace loam {
namespace {

struct FieldSpacingTest : ArenaTest {
    static float Closest(const std::vector<CharaCore*>& fighters) {
        float closest = std::numeric_limits<float>::max();
        for (size_t i = 0; i < fighters.size(); ++i)
            for (size_t j = i + 1; j < fighters.size(); ++j) {
                Vec3 apart = fighters[i]->GetObject().Position() - fighters[j]->GetObject().Position();
                apart.y = 0;
                closest = std::min(closest, glm::length(apart));
            }
        return closest;
    }
};

TEST_F(FieldSpacingTest, AttackersOfOneFoeKeepApartAndStillStrikeIt) {
    struct Case {
        const char* name;
        bool areEnemies;
        std::vector<int> attackerIds;
        int foeId;
    };
    // A guard stands for one unit of the board, so each of these is another guard.
    const Case cases[] = {{"enemies on a guard", true, std::vector<int>(6, Dewdrop), Bramble},
                          {"guards on an enemy", false, {1101, 1102, 1201, 1202, 1501, 1502}, Dewdrop}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BuildArena();
        CharaCore& foe = Dummy(test.areEnemies ? AddGuard(test.foeId, {-1, 0, 0}) : AddEnemy(test.foeId, {1.5f, 0, 0}));
        std::vector<CharaCore*> attackers;
        for (const int id : test.attackerIds) {
            // The enemies come from one spot, as down a route, and the guards from a column of posts.
            const float row = static_cast<float>(attackers.size());
            attackers.push_back(test.areEnemies ? &AddEnemy(id, {0.3f, 0, 0.02f * row})
                                                : &AddGuard(id, {0, 0, row - 2.5f}));
        }
        ASSERT_TRUE(RunUntil([&] { return IsHurt(foe); }, 10));
        float closest = std::numeric_limits<float>::max();
        for (float time = 0; time < 4; time += FrameTime) {
            Step(1, FrameTime);
            closest = std::min(closest, Closest(attackers));
        }
        EXPECT_GT(closest, 0.8f * FieldSpacing::Spacing);
        // And none has been pushed out of the fight for good: the foe keeps being struck.
        const int lifeBefore = foe.CurrentLife();
        EXPECT_TRUE(RunUntil([&] { return foe.CurrentLife() < lifeBefore; }, 4));
    }
}

TEST_F(FieldSpacingTest, TheHeroAndABoundFighterStandFastWhileOthersMakeRoom) {
    BuildArena();
    CharaCore& hero = Dummy(AddHero());
    CharaCore& bound = Dummy(AddGuard(1101, {3, 0, 0}));
    bound.ApplyBadState(BadState::Bind, 10);
    CharaCore& near = Dummy(AddGuard(1201, {0.1f, 0, 0}));
    CharaCore& other = Dummy(AddGuard(1501, {3.1f, 0, 0}));
    Step(60, FrameTime);
    EXPECT_EQ(hero.GetObject().Position(), Vec3(0));
    EXPECT_EQ(bound.GetObject().Position(), Vec3(3, 0, 0));
    EXPECT_NEAR(near.GetObject().Position().x, FieldSpacing::Spacing, 0.01f);
    EXPECT_NEAR(other.GetObject().Position().x, 3 + FieldSpacing::Spacing, 0.01f);
}

}  // namespace
}  // namespace loam
