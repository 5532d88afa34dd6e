// Fighters of one side that strike one foe stand round it rather than on one another.
#include <cmath>

#include <gtest/gtest.h>

#include "battle/chara/ArenaTest.h"
#include "battle/chara/GuardAction.h"
#include "battle/control/FieldSpacing.h"
#include "battle/stage/StageRoots.h"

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
            // The enemies come from one spot, as down a route, and the guards from two columns of posts, far enough
            // apart that the posts leave each pair the whole room.
            const float row = static_cast<float>(attackers.size());
            attackers.push_back(
                test.areEnemies ? &AddEnemy(id, {0.3f, 0, 0.02f * row})
                                : &AddGuard(id, {-1.2f * std::fmod(row, 2.f), 0, 1.7f * (std::floor(row / 2) - 1)}));
        }
        ASSERT_TRUE(RunUntil([&] { return IsHurt(foe); }, 10));
        // Those that came from one spot have a moment to part: an enemy's spacing is wider than a figure.
        Step(30, FrameTime);
        float closest = std::numeric_limits<float>::max();
        for (float time = 0; time < 4; time += FrameTime) {
            Step(1, FrameTime);
            closest = std::min(closest, Closest(attackers));
        }
        EXPECT_GT(closest, 0.8f * (test.areEnemies ? FieldSpacing::EnemySpacing : FieldSpacing::PostedSpacing));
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
    other.ActionAs<GuardAction>()->SetBasePosition({6, 0, 0});
    Step(60, FrameTime);
    EXPECT_EQ(hero.GetObject().Position(), Vec3(0));
    EXPECT_EQ(bound.GetObject().Position(), Vec3(3, 0, 0));
    EXPECT_NEAR(near.GetObject().Position().x, FieldSpacing::GuardSpacing, 0.01f)
        << "a guard keeps less room off the hero";
    EXPECT_NEAR(other.GetObject().Position().x, 3 + FieldSpacing::PostedSpacing, 0.01f);
}

TEST_F(FieldSpacingTest, EnemiesMakingRoomAreNeverEasedNearerToTheHero) {
    // A heap of enemies beside the hero spreads sideways and away from it, not into its reach.
    BuildArena();
    CharaCore& hero = Dummy(AddHero());
    std::vector<CharaCore*> heap;
    for (int k = 0; k < 4; ++k)
        heap.push_back(
            &Dummy(AddEnemy(Dewdrop, {2 + 0.05f * static_cast<float>(k), 0, 0.03f * static_cast<float>(k)})));
    std::vector<float> before;
    for (const CharaCore* enemy : heap) before.push_back(glm::length(enemy->GetObject().Position()));
    std::vector<CharaCore*> side(heap.begin(), heap.end());
    for (int frame = 0; frame < 60; ++frame) FieldSpacing::KeepApart(side, nullptr, 1.6f, FrameTime, &hero);
    for (size_t k = 0; k < heap.size(); ++k)
        EXPECT_GE(glm::length(heap[k]->GetObject().Position()), before[k] - 1e-3f) << "enemy " << k;
    EXPECT_GT(Closest(side), 0.9f) << "and they did part";
}

TEST_F(FieldSpacingTest, TwoOneBehindTheOtherPartUntilTheScreenShowsThemApart) {
    BuildArena();
    // Further apart over the ground than the spacing, but the camera shows the depth foreshortened.
    CharaCore& front = Dummy(AddGuard(Bramble, {0, 0, 0}));
    CharaCore& behind = Dummy(AddGuard(1102, {0, 0, 0.7f}));
    behind.ActionAs<GuardAction>()->SetBasePosition({0, 0, 3});
    CharaCore& left = Dummy(AddGuard(1201, {3, 0, 0}));
    CharaCore& right = Dummy(AddGuard(1202, {3.7f, 0, 0}));
    Step(120, FrameTime);
    const Vec3 apart = behind.GetObject().Position() - front.GetObject().Position();
    EXPECT_NEAR(apart.x, 0, 1e-4f) << "they part along the line they stand on";
    EXPECT_NEAR(apart.z * FieldSpacing::DepthWeight, FieldSpacing::PostedSpacing, 0.01f);
    EXPECT_EQ(left.GetObject().Position(), Vec3(3, 0, 0)) << "side by side, they are apart already";
    EXPECT_EQ(right.GetObject().Position(), Vec3(3.7f, 0, 0));
}

// Posts of neighbouring rows stand nearer, as the screen shows them, than guards that fight keep apart: a full board's
// guards stay on their posts, those of a row as well as those one behind the other.
TEST_F(FieldSpacingTest, GuardsAtNeighbouringPostsStayOnThem) {
    BuildArena();
    std::vector<CharaCore*> guards;
    const int ids[] = {1101, 1102, 1201, 1202, 1501, 1502, 1101, 1201, 1501};
    for (int k = 0; k < 9; ++k) {
        const float column = static_cast<float>(k % 3), row = static_cast<float>(k / 3);
        guards.push_back(&Dummy(AddGuard(ids[k], {1.12f * column + 0.2f * row, 0, 1.2f * row})));
    }
    std::vector<Vec3> posts;
    for (const CharaCore* guard : guards) posts.push_back(guard->GetObject().Position());
    Step(60, FrameTime);
    for (size_t k = 0; k < guards.size(); ++k) EXPECT_EQ(guards[k]->GetObject().Position(), posts[k]) << "guard " << k;
}

TEST_F(FieldSpacingTest, ACrowdRoundOneFoeTakesTurnsAsThoseInFrontFall) {
    // Six that fight hand to hand come down the route onto one guard. Not all of them find room within reach at once,
    // but none is kept out of the fight for good: as those that strike fall, those that waited step up and strike.
    BuildArena();
    Dummy(AddGuard(Bramble, {-1, 0, 0}));
    std::vector<CharaCore*> attackers;
    for (int k = 0; k < 6; ++k) attackers.push_back(&AddEnemy(Dewdrop, {0.3f, 0, 0.02f * static_cast<float>(k)}));
    // A fallen one is gone from the field, and is not looked at again.
    std::vector<bool> hasStruck(attackers.size(), false), hasFallen(attackers.size(), false);
    const auto watch = [&](float seconds) {
        for (float time = 0; time < seconds; time += FrameTime) {
            Step(1, FrameTime);
            for (size_t k = 0; k < attackers.size(); ++k)
                if (!hasFallen[k] && attackers[k]->charaAnimator()->IsPlaying(CharaAnimator::StateAttack))
                    hasStruck[k] = true;
        }
    };
    watch(6);
    const auto struck = [&] { return std::count(hasStruck.begin(), hasStruck.end(), true); };
    EXPECT_GE(struck(), 2) << "more than one strikes at once";
    for (int round = 0; round < 6 && struck() < static_cast<long>(attackers.size()); ++round) {
        const long before = struck();
        for (size_t k = 0; k < attackers.size(); ++k)
            if (hasStruck[k] && !hasFallen[k]) {
                Kill(*attackers[k]);
                hasFallen[k] = true;
            }
        watch(6);
        ASSERT_GT(struck(), before) << "round " << round << ": with those in front fallen, one that waited strikes";
    }
    for (size_t k = 0; k < attackers.size(); ++k) EXPECT_TRUE(hasStruck[k]) << "attacker " << k;
}

TEST_F(FieldSpacingTest, NoFighterStandsNearerToTheCameraThanTheGroundInView) {
    BuildArena();
    const PlayStage& stage = *Master().GetPlayStage();
    const float nearest = stage.GridPosToBasePos({0, 0}).z - FieldSpacing::NearMargin;
    ASSERT_LT(nearest, stage.GridPosToBasePos({1, 0}).z) << "the posts' first corner is their nearest";
    // A crowd round a guard of the nearest row spreads every way, the camera's side too.
    CharaCore& guard = Dummy(AddGuard(Bramble, stage.GridPosToBasePos({0, 0})));
    std::vector<CharaCore*> crowd;
    for (int i = 0; i < 6; ++i) crowd.push_back(&AddEnemy(Dewdrop, guard.GetObject().Position() + Vec3(0.7f, 0, 0)));
    CharaCore& astray = AddEnemy(Dewdrop, {0, 0, nearest - 3});
    ASSERT_TRUE(RunUntil([&] { return IsActiveAndAlive(&astray); }, 2));
    Step(1, FrameTime);
    EXPECT_NEAR(astray.GetObject().Position().z, nearest, 0.05f) << "brought back as soon as it has come";
    ASSERT_TRUE(RunUntil([&] { return IsHurt(guard); }, 10));
    float lowest = std::numeric_limits<float>::max();
    for (float time = 0; time < 4; time += FrameTime) {
        Step(1, FrameTime);
        for (const CharaCore* enemy : crowd) lowest = std::min(lowest, enemy->GetObject().Position().z);
    }
    EXPECT_GE(lowest, nearest - 1e-4f);
    EXPECT_LT(lowest, nearest + 0.1f) << "the crowd did reach the edge";
}

TEST_F(FieldSpacingTest, AnEnemyGivesWayToTheGuardsItIsPressedAmongButStillStrikes) {
    struct Case {
        const char* name;
        int enemyId;
        Vec3 at;
        bool givesWay;
    };
    // Two guards of one row of posts, and the hero to their left.
    const Case cases[] = {{"on a guard's spot", Dewdrop, {3.05f, 0, 0}, true},
                          {"in the gap of a row", Dewdrop, {3.56f, 0, 0.1f}, true},
                          {"between a guard and the hero", Dewdrop, {2.7f, 0, 0}, false},
                          {"a flyer over a guard", Puffwing, {3.05f, 0, 0}, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BuildArena();
        CharaCore& hero = Dummy(AddHero());
        const std::vector<CharaCore*> guards{&Dummy(AddGuard(Bramble, {3, 0, 0})),
                                             &Dummy(AddGuard(1102, {4.12f, 0, 0}))};
        CharaCore& enemy = Dummy(AddEnemy(test.enemyId, test.at));
        const Vec3 before = enemy.GetObject().Position();
        for (int frame = 0; frame < 60; ++frame) FieldSpacing::KeepOff(std::vector{&enemy}, guards, FrameTime, &hero);
        const Vec3 after = enemy.GetObject().Position();
        EXPECT_EQ(guards[0]->GetObject().Position(), Vec3(3, 0, 0)) << "the guards stand fast";
        EXPECT_GE(glm::length(Vec3(after.x, 0, after.z)), glm::length(Vec3(before.x, 0, before.z)) - 1e-4f)
            << "never eased nearer to the hero";
        if (!test.givesWay) continue;
        for (const CharaCore* guard : guards) {
            const Vec3 apart = after - guard->GetObject().Position();
            EXPECT_GT(std::hypot(apart.x, apart.z * FieldSpacing::DepthWeight), 0.95f * FieldSpacing::FrontSpacing);
        }
    }
    // Kept at that distance in a fight, one that fights hand to hand still reaches the guard that it goes for.
    BuildArena();
    CharaCore& guard = Dummy(AddGuard(Bramble, {-1, 0, 0}));
    AddEnemy(Dewdrop, {1, 0, 0});
    EXPECT_TRUE(RunUntil([&] { return IsHurt(guard); }, 10));
}

}  // namespace
}  // namespace loam
