// The game's own characters, fighting through their AI, clips and colliders.
#include <gmock/gmock.h>

#include "battle/chara/ArenaTest.h"
#include "battle/chara/EnemyAction.h"
#include "battle/chara/ai/MoveNodes.h"
#include "battle/weapons/HitAttacker.h"
#include "battle/weapons/Shooter.h"
#include "engine/render/Sorting.h"
#include "framework/core/ResManager.h"
#include "framework/util/XORandom.h"

namespace loam {
namespace {

using Deck = ResManager::Deck;
using testing::ElementsAre;

struct FightTest : ArenaTest {
    static constexpr int Toadstool = 2201, BaronPumpkin = 2202, HoarfrostPine = 2203, MandrakeWyrm = 2204;
    // The play stage's route, seen from the hero's post.
    static constexpr std::string_view PlayRoute = "11.5 0 -0.1; 9.8 0 0.1; 7.3 0 0.1";

    // A new arena on that route, with a hero that only stands and takes what comes.
    CharaCore& ArenaWithHero(std::string_view route) {
        BuildArena(route);
        return Dummy(AddHero());
    }

    // Counts the touches of attackers, the evaded ones too.
    static std::shared_ptr<int> CountTouches(CharaCore& chara) {
        auto count = std::make_shared<int>();
        chara.charaHealth()->onChangeLife.Add(chara, [count] { ++*count; });
        return count;
    }
    static bool IsArmed(const CharaCore& chara) {
        return chara.GetObject().GetInChildren<HitAttacker>()->IsAttackNow();
    }
    static bool IsAttacking(const CharaCore& chara) {
        return chara.charaAnimator()->IsPlaying("Attack") || chara.charaAnimator()->IsPlaying("Shot");
    }
    // Shoots at whoever it fights, rather than now and then hurling from its other hand.
    static bool ShootsFromItsRightHand(const CharaCore& chara) {
        const Object* mount = chara.charaAction()->rightHandMount();
        return mount && mount->GetInChildren<Shooter>();
    }
    // A hurl is held back a long moment before it leaves, and flies high and slow.
    static bool IsHurling(const CharaCore& chara) {
        return chara.charaAnimator()->IsPlaying("Shot") && !ShootsFromItsRightHand(chara);
    }

    // Every enemy that fights hand to hand walks the route and strikes the one guard before the hero. `isDownFirst`
    // lays the guard down as the enemy comes, so that it first makes for the hero, and has it get up then.
    void ExpectEveryBrawlerToStrikeTheGuard(std::string_view route, const Vec3& post, bool isDownFirst) {
        for (const auto& [id, prefab] : ResManager::Instance().Prefabs(Deck::Enemies)) {
            BuildArena(route);
            CharaCore& enemy = AddEnemy(id);
            if (enemy.charaAction()->ShootRange() > 0) continue;
            SCOPED_TRACE(id);
            CharaCore& guard = Dummy(AddGuard(Bramble, post));
            if (isDownFirst) Kill(guard);
            CharaCore& hero = Dummy(AddHero());
            if (isDownFirst) {
                ASSERT_TRUE(RunUntil([&] { return enemy.charaAction()->targetChara() == &hero; }, 30));
                guard.charaHealth()->RecoverLife(PlentyOfLife);
            }
            EXPECT_TRUE(RunUntil([&] { return IsHurt(guard) || IsHurt(hero); }, 30));
            EXPECT_TRUE(IsHurt(guard));
            EXPECT_FALSE(IsHurt(hero));
        }
    }

    // A shooting enemy with plenty of life on the play stage's route, seen from the hero's post; none for an enemy that
    // does not shoot.
    CharaCore* AddShooterOnThePlayRoute(int id) {
        BuildArena(PlayRoute);
        CharaCore& enemy = AddEnemy(id);
        if (enemy.charaAction()->ShootRange() <= 0) return nullptr;
        return &Sturdy(enemy);
    }

    // Expects its first attack on a foe that stands at the origin to touch it, and one of the first few to hurt.
    void ExpectToLandFrom(const Vec3& from, Deck deck, int id, int foeId, float frameTime = FrameTime) {
        SCOPED_TRACE(testing::Message() << id << " on " << foeId << " from " << from.x << ", " << from.z);
        CharaCore& foe = Dummy(deck == Deck::Enemies ? AddGuard(foeId) : AddEnemy(foeId));
        const auto touches = CountTouches(foe);
        CharaCore& fighter = deck == Deck::Enemies  ? AddEnemy(id, from)
                             : deck == Deck::Guards ? AddGuard(id, from)
                                                    : AddHero(id);
        fighter.GetObject().SetPosition(from);
        EXPECT_TRUE(RunUntil([&] { return IsAttacking(fighter); }, 8, frameTime));
        EXPECT_TRUE(RunUntil([&] { return *touches > 0; }, IsHurling(fighter) ? 4.5f : 1.5f, frameTime));
        EXPECT_TRUE(RunUntil([&] { return IsHurt(foe); }, 12, frameTime));
        foe.GetObject().Destroy();
        fighter.GetObject().Destroy();
    }
};

TEST_F(FightTest, EveryCharacterLandsItsFirstAttackFromAnyDirection) {
    for (const Deck deck : {Deck::Heroes, Deck::Guards, Deck::Enemies})
        for (const auto& [id, prefab] : ResManager::Instance().Prefabs(deck))
            for (const Vec3& from : {Vec3(2.4f, 0, 0), Vec3(-2.4f, 0, 0), Vec3(0.4f, 0, 2.4f), Vec3(-0.4f, 0, -2.4f),
                                     Vec3(1.7f, 0, -1.7f), Vec3(-1.7f, 0, 1.7f), Vec3(0.05f, 0, 0)})
                ExpectToLandFrom(from, deck, id, deck == Deck::Enemies ? Bramble : Dewdrop);
}

TEST_F(FightTest, NoFrameIsTooLongForAnAttackToLand) {
    for (const float frameTime : {1 / 30.f, 0.11f, Time::LongestFrame}) {
        SCOPED_TRACE(frameTime);
        for (const int id : {Bramble, 1501, Wisteria, Fern})
            ExpectToLandFrom({-1, 0, 0.3f}, Deck::Guards, id, Dewdrop, frameTime);
    }
}

TEST_F(FightTest, EveryEnemyThatComesDownTheRouteHurtsTheHeroAndCanBeHurtByASword) {
    for (const auto& [id, prefab] : ResManager::Instance().Prefabs(Deck::Enemies)) {
        SCOPED_TRACE(id);
        BuildArena("8 0 0; 4 0 0.5; 0.7 0 0");
        CharaCore& hero = Dummy(AddHero());
        CharaCore& enemy = AddEnemy(id);
        EXPECT_TRUE(RunUntil([&] { return IsHurt(hero); }, 30));
        // A shooter hurts the hero from where it looks for foes, far beyond a blow's reach.
        if (const float reach = enemy.charaAction()->SearchRange();
            enemy.charaAction()->ShootRange() > 0 && ShootsFromItsRightHand(enemy)) {
            EXPECT_GT(enemy.GetObject().Position().x, 0.75f * reach);
        }
        AddGuard(Bramble, enemy.GetObject().Position() + Vec3(-1, 0, -2));
        EXPECT_TRUE(RunUntil([&] { return IsHurt(enemy); }, 8));
    }
}

TEST_F(FightTest, AnEnemyThatFightsHandToHandMeetsAGuardNearerThanTheHeroAtItsRoutesEnd) {
    // Nearer than the hero wherever the route's end falls, and mostly beyond what the enemy looks for nearby.
    ExpectEveryBrawlerToStrikeTheGuard("11 0 0; 7 0 0", {7, 0, 3.2f}, false);
}

TEST_F(FightTest, AnEnemyBoundForTheHeroTurnsToAGuardThatGetsUpNearer) {
    ExpectEveryBrawlerToStrikeTheGuard("5 0 0; 4.5 0 0", {3.3f, 0, 1.6f}, true);
}

// A boss that hurls never does so on its way, but as soon as it comes to its route's end, before its first blow at the
// guard that meets it there, it throws at the hero, and its gourd lands.
TEST_F(FightTest, AHurlingBossThrowsFirstAtTheHeroAsItComesToItsRoutesEnd) {
    for (const int id : {Toadstool, HoarfrostPine}) {
        SCOPED_TRACE(id);
        CharaCore& hero = ArenaWithHero("11 0 0; 7 0 0");
        CharaCore& guard = Dummy(AddGuard(Bramble, {5.6f, 0, 0.4f}));
        CharaCore& boss = Sturdy(AddEnemy(id));
        const auto& walk = *boss.ActionAs<EnemyAction>();
        bool isEarly = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                isEarly |= !walk.IsEndOfRoute() && IsAttacking(boss);
                return walk.IsEndOfRoute();
            },
            20));
        EXPECT_FALSE(isEarly) << "it attacks on its way";
        ASSERT_TRUE(RunUntil([&] { return IsAttacking(boss); }, 1)) << "it stands at its route's end";
        EXPECT_TRUE(IsHurling(boss)) << "it strikes before it throws";
        EXPECT_EQ(boss.charaAction()->targetChara(), &hero);
        EXPECT_TRUE(RunUntil([&] { return IsHurt(hero); }, 5));
        EXPECT_TRUE(RunUntil([&] { return IsHurt(guard); }, 10)) << "it leaves the guard alone";
    }
}

// A shooting boss opens at the hero over the guards, and then shoots the guards for as long as it has one in mind.
TEST_F(FightTest, AShootingBossOpensAtTheHeroAndThenShootsTheGuardsItHasInMind) {
    for (const int id : {BaronPumpkin, MandrakeWyrm}) {
        SCOPED_TRACE(id);
        const auto heroTouches = CountTouches(ArenaWithHero(PlayRoute));
        // Off the line from where the boss comes in to the hero.
        CharaCore& guard = Dummy(AddGuard(Bramble, {6.5f, 0, 2.6f}));
        Dummy(AddGuard(1201, {5.5f, 0, -2.6f}));
        Sturdy(AddEnemy(id));
        EXPECT_TRUE(RunUntil([&] { return *heroTouches > 0; }, 6)) << "it does not open at the hero";
        EXPECT_FALSE(IsHurt(guard));
        // The choice of the hero holds for a second shot at most.
        RunFor(8);
        const int opening = *heroTouches;
        EXPECT_LE(opening, 2);
        EXPECT_TRUE(IsHurt(guard));
        RunFor(8);
        EXPECT_EQ(*heroTouches, opening) << "it turns on the hero while it has a guard in mind";
    }
}

// However full the board, a shooting boss's opening shot at the hero gets there: the pumpkin flies high over the
// guards that stand between, and the fire burns through them.
TEST_F(FightTest, AShootingBossReachesTheHeroPastTheGuardsInTheWay) {
    for (const int id : {BaronPumpkin, MandrakeWyrm}) {
        SCOPED_TRACE(id);
        const auto heroTouches = CountTouches(ArenaWithHero(PlayRoute));
        // Posts on the line from where the boss comes in to the hero, none nearer to the hero than the board's are.
        for (const float x : {3.4f, 4.6f, 5.8f, 7.f}) Dummy(AddGuard(Bramble, {x, 0, 0.1f}));
        Sturdy(AddEnemy(id));
        EXPECT_TRUE(RunUntil([&] { return *heroTouches > 0; }, 6));
    }
}

// The pumpkin bursts where it comes down, on those who stand round the one it was thrown at.
TEST_F(FightTest, APumpkinHurtsTheGuardsRoundTheOneItIsThrownAt) {
    BuildArena(PlayRoute);
    std::vector<CharaCore*> guards;
    for (const Vec3& post : {Vec3(6, 0, 0), Vec3(6.4f, 0, 0.6f), Vec3(6.4f, 0, -0.6f)})
        guards.push_back(&Dummy(AddGuard(Bramble, post)));
    const auto hurt = [&] {
        return std::ranges::count_if(guards, [](const CharaCore* guard) { return IsHurt(*guard); });
    };
    Sturdy(AddEnemy(BaronPumpkin));
    ASSERT_TRUE(RunUntil([&] { return hurt() > 0; }, 15));
    RunFor(0.1f);
    EXPECT_GE(hurt(), 2);
}

TEST_F(FightTest, AShooterLeftAloneIsStruckByTheGuardsItShootsAt) {
    // Some posts of the play stage's board, seen from the hero's post; none of these guards shoots.
    using Party = std::vector<std::pair<int, Vec3>>;
    const Party parties[] = {{{Bramble, {6.8f, 0, -3.3f}}, {1201, {6.15f, 0, 3.1f}}, {1501, {3.85f, 0, -0.1f}}},
                             {{Bramble, {4.7f, 0, -3.3f}}, {1201, {5.2f, 0, 4.7f}}, {1501, {2.9f, 0, 1.5f}}},
                             {{1201, {8.15f, 0, 1.5f}}}};
    // Each case draws from its own seeds, so that it does not hang on the draws of the cases before it; a shooter that
    // picks its foe at random needs a few to show where it stands.
    constexpr float LongestUnstruck = 30, Watched = 90;
    for (size_t partyNo = 0; partyNo < std::size(parties); ++partyNo)
        for (const auto& [id, prefab] : ResManager::Instance().Prefabs(Deck::Enemies))
            for (const int seed : {1, 2, 3}) {
                XORandom::Shared().Srand(seed);
                CharaCore* const shooter = AddShooterOnThePlayRoute(id);
                if (!shooter) continue;
                CharaCore& enemy = *shooter;
                SCOPED_TRACE(testing::Message() << id << " against party " << partyNo << ", seed " << seed);
                Sturdy(AddHero());
                for (const auto& [guardId, post] : parties[partyNo]) Sturdy(AddGuard(guardId, post));
                float time = 0, lastStruck = 0, longest = 0;
                enemy.charaHealth()->onChangeLife.Add(enemy, [&] { lastStruck = time; });
                for (; time < Watched; time += FrameTime) {
                    Step(1, FrameTime);
                    longest = std::max(longest, time - lastStruck);
                }
                EXPECT_LE(longest, LongestUnstruck)
                    << "at " << enemy.GetObject().Position().x << ", " << enemy.GetObject().Position().z;
            }
}

TEST_F(FightTest, AShooterWalkingAmongTheGuardsKeepsItsWayAndNeverPassesThemToTheHero) {
    // The posts of a whole party, which stands still to be shot at.
    const std::pair<int, Vec3> party[] = {{Bramble, {6.8f, 0, -3.3f}}, {1201, {6.15f, 0, 3.1f}},
                                          {1501, {3.85f, 0, -0.1f}},   {Bramble, {4.7f, 0, -3.3f}},
                                          {1201, {5.2f, 0, 4.7f}},     {1501, {2.9f, 0, 1.5f}}};
    // Turning back now and then reads as a new choice; more than once in four seconds, as dithering.
    constexpr float Watched = 60;
    constexpr int MostTurns = 15;
    for (const auto& [id, prefab] : ResManager::Instance().Prefabs(Deck::Enemies)) {
        CharaCore* const shooter = AddShooterOnThePlayRoute(id);
        if (!shooter) continue;
        CharaCore& enemy = *shooter;
        SCOPED_TRACE(id);
        Dummy(AddHero());
        for (const auto& [guardId, post] : party) Dummy(AddGuard(guardId, post));
        ASSERT_TRUE(RunUntil([&] { return dynamic_cast<IAIMoveRoute&>(*enemy.charaAction()).IsEndOfRoute(); }, 20));
        int turns = 0;
        float way = 0, nearestToTheHero = enemy.GetObject().Position().x;
        for (float time = 0; time < Watched; time += FrameTime) {
            const float before = enemy.GetObject().Position().x;
            Step(1, FrameTime);
            const float step = enemy.GetObject().Position().x - before;
            nearestToTheHero = std::min(nearestToTheHero, glm::length(enemy.GetObject().Position()));
            if (std::abs(step) < 1e-4f) continue;
            turns += way != 0 && (step > 0) != (way > 0);
            way = step;
        }
        EXPECT_LE(turns, MostTurns);
        // While the whole party stands before the hero, nobody walks past it to the hero.
        EXPECT_GT(nearestToTheHero, 2.9f);
    }
}

TEST_F(FightTest, EveryGuardHitsMostOfTheTimeWhileAQuickEnemyPassesBy) {
    BuildArena("6 0 0; -60 0 0");
    for (const auto& [id, prefab] : ResManager::Instance().Prefabs(Deck::Guards)) {
        int attacks = 0, touches = 0;
        for (const float depth : {-2.f, -1.f, 0.f, 1.f, 2.f}) {
            CharaCore& enemy = Sturdy(AddEnemy(2007));
            enemy.charaHealth()->onChangeLife.Add(enemy, [&] { ++touches; });
            CharaCore& guard = AddGuard(id, {0, 0, depth});
            guard.charaAnimator()->onEventAction.Add(guard, [&](int event) { attacks += event == 1; });
            RunUntil([&] { return enemy.GetObject().Position().x < -3 && !IsAttacking(guard); }, 10);
            guard.GetObject().Destroy();
            RunFor(1);
            enemy.GetObject().Destroy();
        }
        EXPECT_GE(attacks, 3) << id;
        EXPECT_GE(touches, attacks * 0.75) << id << " made " << attacks;
    }
}

TEST_F(FightTest, ASwingHitsOneFoeAndAComboSwingsAgainWhileTheTargetStands) {
    CharaCore& first = Dummy(AddEnemy(Dewdrop, {0.8f, 0, 0}));
    const auto touches = CountTouches(first), others = CountTouches(Dummy(AddEnemy(Dewdrop, {0.9f, 0, 0})));
    CharaCore& guard = Dummy(AddGuard(Bramble));
    Teach(guard, DBMSkill::SkillType::ComboAttack, 2);
    int finished = 0;
    guard.charaAction()->ActionAttack(first, [&] { ++finished; });
    RunFor(4);
    EXPECT_EQ(*touches + *others, 3);
    EXPECT_EQ(finished, 1);

    guard.charaAction()->ActionAttack(first, [&] { ++finished; });
    Kill(first);
    RunFor(0.8f);
    EXPECT_EQ(finished, 2);
}

TEST_F(FightTest, AGuardFelledInMidAttackIsDisarmedGetsUpAndAttacksAsBefore) {
    for (const int id : {Bramble, Fern}) {
        SCOPED_TRACE(id);
        BuildArena();
        const auto touches = CountTouches(Dummy(AddEnemy(Dewdrop, {1, 0, 0})));
        CharaCore& guard = AddGuard(id);
        Teach(guard, DBMSkill::SkillType::ComboAttack, 1);
        bool isFelled = false;
        guard.charaAnimator()->onEventAction.Add(guard, [&] {
            if (!std::exchange(isFelled, true)) Kill(guard);
        });
        ASSERT_TRUE(RunUntil([&] { return isFelled; }, 3));
        if (id == Bramble) {
            EXPECT_FALSE(IsArmed(guard));
        }
        RunFor(5.9f);
        EXPECT_FALSE(guard.IsAlive());
        EXPECT_TRUE(RunUntil([&] { return !IsHurt(guard); }, 0.3f));
        EXPECT_EQ(*touches, 0);
        RunFor(1.8f);
        EXPECT_EQ(*touches, id == Bramble ? 2 : 1);
        EXPECT_TRUE(guard.charaAction()->IsIdle());
    }
}

TEST_F(FightTest, TheHerosFallIsReportedAfterItHasPlayedAndARevivedHeroFightsOn) {
    CharaCore& enemy = Dummy(AddEnemy(Dewdrop, {1, 0, 0}));
    CharaCore& hero = AddHero();
    int falls = 0;
    Master().onHeroDying.Add(hero, [&] { ++falls; });
    ASSERT_TRUE(RunUntil([&] { return IsAttacking(hero); }, 3));
    Kill(hero);
    RunFor(0.5f);
    EXPECT_EQ(falls, 0);
    RunFor(9);
    EXPECT_EQ(falls, 1);
    EXPECT_FALSE(IsHurt(enemy));
    Master().ContinueGame();
    EXPECT_TRUE(RunUntil([&] { return IsHurt(enemy); }, 5));
    EXPECT_FALSE(IsHurt(hero));
}

TEST_F(FightTest, AGuardGoesBackToItsPostWhateverBecomesOfItsTarget) {
    const std::function<void(CharaCore&, CharaCore&)> fates[] = {
        [&](CharaCore& guard, CharaCore& enemy) {
            RunUntil([&] { return IsAttacking(guard); }, 3);
            enemy.GetObject().Destroy();
        },
        [](CharaCore&, CharaCore& enemy) { enemy.GetObject().Destroy(); },
        [](CharaCore&, CharaCore& enemy) {
            enemy.GetObject().SetPosition({90, 0, 0});
        },
        [](CharaCore&, CharaCore& enemy) {
            enemy.bodyOffset()->SetLocalPosition({0, 1.1f, 0});
        },
    };
    for (const auto& fate : fates) {
        SCOPED_TRACE(&fate - fates);
        BuildArena();
        CharaCore& enemy = Dummy(AddEnemy(Puffwing, {2.4f, 0, 0}));
        enemy.bodyOffset()->SetLocalPosition({0, 0.25f, 0});
        CharaCore& guard = AddGuard(Bramble);
        ASSERT_TRUE(RunUntil([&] { return guard.GetObject().Position().x > 1; }, 3));
        fate(guard, enemy);
        EXPECT_TRUE(
            RunUntil([&] { return guard.charaAction()->IsIdle() && guard.GetObject().Position().x < 0.1f; }, 5));
    }
}

TEST_F(FightTest, AShootersRouteIsCutWhereItLastCrossesTheCircle) {
    const std::vector<Vec3> route = {{9, 0, 0}, {6, 0, 0}, {0, 0, 0}, {0, 0, -9}};
    const auto near = [](Vec3 expected) {
        return testing::Truly([=](const Vec3& point) { return glm::distance(point, expected) < 1e-3f; });
    };
    EXPECT_THAT(AINodeStopRoute::CutRoute(route, {0, 0, -9}, 4),
                ElementsAre(route[0], route[1], route[2], near({0, 0, -5})));
    EXPECT_THAT(AINodeStopRoute::CutRoute(route, {3, 0, 0}, 2), ElementsAre(route[0], route[1], near({1, 0, 0})));
    EXPECT_THAT(AINodeStopRoute::CutRoute(route, {0, 0, 30}, 2), ElementsAre(route[0], route[0]));
}

TEST_F(FightTest, ABrawlIsDrawnInAHandfulOfBatches) {
    for (const auto& [id, prefab] : ResManager::Instance().Prefabs(Deck::Guards)) AddGuard(id, {-1, 0, id % 3});
    for (int id = Dewdrop; id <= 2012; ++id) AddEnemy(id, {1, 0, id % 3});
    for (int look = 0; look < 20; ++look) {
        RunFor(0.2f);
        std::vector<Drawable> drawables;
        GatherDrawables(Master().BulletRoot(), drawables);
        for (Drawable& drawable : drawables) drawable.distance = drawable.GetObject().Position().z;
        DrawList list;
        list.Begin({});
        DrawSorted(drawables, list);
        // Shadows, figures, effects, gauges and numbers.
        EXPECT_THAT(list.Batches().size(), testing::AllOf(testing::Ge(2u), testing::Le(5u)));
    }
}

TEST_F(FightTest, ADeadEnemyFallsApartButKeepsItsFaceOn) {
    CharaCore& enemy = Dummy(AddEnemy(2007));
    const Object &face = *enemy.GetObject().Find("face"), &top = *enemy.GetObject().Find("top");
    Kill(enemy);
    const Vec3 faceBefore = face.LocalPosition(), topBefore = top.LocalPosition();
    RunFor(2);
    EXPECT_EQ(face.LocalPosition(), faceBefore);
    EXPECT_GT(glm::distance(top.LocalPosition(), topBefore), 0.1f);
    EXPECT_LT(top.Position().y, -3);
}

}  // namespace
}  // namespace loam
