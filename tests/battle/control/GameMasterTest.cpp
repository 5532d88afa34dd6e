/*
 * Drives whole stages and the home scene from the outside and checks what the master of the game
 * does in them: targets, lessons, offers of skills, drops, shots, victory and the cameras. A test
 * usually shapes a row of master data, hands it to Start or Prepare, lays a board or places
 * fighters, lets time pass and then reads the master's state or what m_Heard has gathered from its
 * events. Master data, prefabs and finished lessons are set before the start or the action that is
 * to make use of them. Several tests stop the scaled clock, to hold fighters in place or to show
 * that something goes on without it.
 */
#include <gmock/gmock.h>

#include "battle/StageTest.h"
#include "battle/chara/EnemyAction.h"
#include "battle/chara/GuardAction.h"
#include "battle/chara/ai/MoveNodes.h"
#include "battle/control/FieldSpacing.h"
#include "battle/control/SkillMaster.h"
#include "battle/stage/StageRoots.h"
#include "battle/weapons/Bullet.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "framework/core/AppManager.h"
#include "framework/core/AppRes.h"
#include "framework/core/CameraManager.h"
#include "gamestate/models/HeroModel.h"
#include "gamestate/models/SkillModel.h"
#include "gamestate/status/Enemy.h"

namespace loam {
namespace {

using testing::AllOf;
using testing::ElementsAre;

struct GameMasterTest : StageTest {
    // Starts a stage of that many enemies and stops the clock once they all stand there.
    std::vector<CharaCore*> StartWithEnemies(int count, DBMAreaStage row = QuietRow(), int level = 1) {
        // With no delay and equal bounds the number of ordinary enemies is exact. An elite or a
        // boss comes on top of it and heads the list: a count of 2 with elite_spawn at 1 gives
        // three, the elite at index 0.
        row.spawn_delay = 0;
        row.epw_min = row.epw_max = count;
        Start(row, level);
        RunUntil([] { return Waves().RestEnemySpawn() == 0; });
        // The clock is left standing, so a test that needs movement or a removal after a kill has
        // to set the scale back to 1.
        Time::SetScale(0);
        RunFor(1.1f);
        // A copy, so that the indices hold when the waves drop an enemy from their own list. The
        // pointers do not own: one whose enemy has been removed must not be used again.
        return {Waves().Enemies().begin(), Waves().Enemies().end()};
    }

    static DBMAreaStage CollectRow(int need) {
        DBMAreaStage row = QuietRow(200);
        row.gimmick_need = need;
        return row;
    }

    void KillHero() {
        // Counts from the deaths already heard, so that a second call in one test waits for a new
        // death instead of returning at once.
        const int deaths = m_Heard.heroDeaths;
        Kill(*Master().GetHero());
        RunUntil([&] { return m_Heard.heroDeaths > deaths; });
    }

    // A stage past the opening lessons, whose later lessons stay on the screen until the test ends them.
    void StartPastTheOpeningLessons() {
        // Marked before the start, so that these two are not asked for. The hold is set early as
        // well: from then on the call that ends a lesson is kept in heldLessons, and the lesson
        // lasts until the test makes that call.
        TutorialManagerExtension::Done(TutorialStep::Play_HowTo);
        TutorialManagerExtension::Done(TutorialStep::Play_Merge);
        m_HoldLessons = true;
        Start();
    }

    // Sets the master skill alone. A skill that belongs to one character needs mCharaSkill too,
    // which the test fills in itself.
    static SkillInfo Skill(int id) { return {.mSkill = SkillModel::Instance().GetMasterSkill(id)}; }

    static std::vector<Bullet*> Shots() {
        std::vector<Bullet*> shots = Master().BulletRoot().GetAllInChildren<Bullet>();
        // Bullets that are no longer active may still hang under the root, so they are taken out.
        // An empty result therefore means that nothing is in flight.
        std::erase_if(shots, [](const Bullet* shot) { return !shot->IsActive(); });
        return shots;
    }
};

TEST_F(GameMasterTest, AMissingAreaStageOrRowIsRefused) {
    Prepare(QuietRow());
    EXPECT_FALSE(Master().PrepareStage(77, 1));
    EXPECT_FALSE(Master().PrepareStage(3, 1));
    EXPECT_FALSE(Master().PrepareStage(1, 2));
    // The same area and level were found a moment ago, so a refusal now shows that the row is
    // looked up afresh at each call.
    SetMaster(DBMAreaStage::TableName, "[]");
    EXPECT_FALSE(Master().PrepareStage(1, 1));
}

TEST_F(GameMasterTest, ABrokenChainStopsAtItsLastUnit) {
    // Unit 301 now names a successor that cannot be found. The stage has to start all the same and
    // ask for its lesson.
    Resources::Overlay("Prefabs/Units/units/301",
                       R"(<Object><UnitGimmick gimmickType="Attack" nextUnitId="77"/></Object>)");
    // With the victory lesson done, the one that goes with the row is left to be heard:
    // Play_MagiStone for 300 here, Play_Supply for the 200 of CollectRow.
    TutorialManagerExtension::Done(TutorialStep::Play_Victory);
    Start(QuietRow(300));
    EXPECT_THAT(m_Heard.lessons, ElementsAre(TutorialStep::Play_MagiStone));
}

TEST_F(GameMasterTest, AGuardFollowsItsBlock) {
    Start();
    Lay(".2 222 .2");
    // Taken before the merge and read after the drag: the block that survives the merge is the
    // same object, so the reference follows it to its last cell.
    const PuzzleBlock& block = *Board().BlockAt({1, 4});
    Touch();
    WaitForRest();
    // A handle rather than a pointer, since the end of the test asks whether the guard still
    // exists. The handle turns false once it is erased.
    const Handle<GuardAction> guard = Allies().at(1)->ActionAs<GuardAction>();
    EXPECT_EQ(guard->member()->mCharacter()->character_id, 1201);
    EXPECT_EQ(guard->unitRank(), 2) << "both rank-ups came before the guard had started";
    EXPECT_EQ(Master().HighRank(), 2);
    const PlayStage& stage = *Master().GetPlayStage();
    EXPECT_EQ(guard->positionTarget(), stage.GridPosToBasePos({2, 4}));

    m_Finger.Drag(At(2, 4), At(5, 0));
    WaitForRest();
    // The target comes from the block's present cell, so moving the block sends the guard to the
    // post of cell (5, 0).
    EXPECT_EQ(guard->positionTarget(), stage.GridPosToBasePos(block.GridPos()));
    EXPECT_EQ(block.GridPos(), Vec2i(5, 0));
    Lay("");
    RunFor(1.1f);
    EXPECT_FALSE(guard);
}

TEST_F(GameMasterTest, ThePostsStandBeforeTheHeroAndNearerToTheRoutesEndThanItIs) {
    Prepare(QuietRow());
    const PlayStage& stage = *Master().GetPlayStage();
    // Drops the height, so that the distances below are measured over the ground.
    const auto ground = [](const Vec3& point) { return Vec2(point.x, point.z); };
    const Vec2 hero = ground(stage.HeroBasePosition()), routeEnd = ground(stage.EnemyRoute().back());
    // A foe that strikes a guard from the road's side stands about half a blow's reach to its right.
    constexpr float FoeOffset = 0.4f;
    float heroReach = 0;
    // A shot_range of 0 or less marks a hero that strikes at close quarters. The longest reach
    // among them is the one that the posts must stay clear of.
    for (const auto& row : HeroModel::Instance().GetMasterHeroes())
        if (row->shot_range <= 0) heroReach = std::max(heroReach, row->action_range);
    // Without such a hero the reach would stay 0 and the check below would hold for nearly any
    // layout.
    ASSERT_GT(heroReach, 0);
    for (int y = 0; y < PuzzleField::MaxRows; ++y) {
        for (int x = 0; x < PuzzleField::MaxCols; ++x) {
            SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
            const Vec2 post = ground(stage.GridPosToBasePos({x, y}));
            // The sword hero stays out of the fights of the nearest guards, where the enemies would turn on it.
            EXPECT_GT(glm::distance(hero, post + Vec2(FoeOffset, 0)), heroReach);
            // What walks the route and then makes for the nearest finds any guard nearer than the hero.
            EXPECT_LT(glm::distance(routeEnd, post), glm::distance(routeEnd, hero));
        }
    }
}

// Every point of the road, however its jitter moves it, lies on the ground in view or within a step of it: one that lay
// nearer to the camera could never be reached by an enemy held at that ground's edge, which would stand there for the
// rest of the stage.
TEST_F(GameMasterTest, EveryPointOfAJitteredRouteCanBeReachedOnTheGroundInView) {
    Prepare(QuietRow());
    const PlayStage& stage = *Master().GetPlayStage();
    float nearestPost = stage.GridPosToBasePos({0, 0}).z;
    // The columns of the first row need not share one depth, so the edge is measured from the
    // smallest z among them.
    for (int x = 1; x < PuzzleField::MaxCols; ++x)
        nearestPost = std::min(nearestPost, stage.GridPosToBasePos({x, 0}).z);
    const float groundEdge = nearestPost - FieldSpacing::NearMargin;
    std::vector<float> nearest(stage.EnemyRoute().size(), std::numeric_limits<float>::max());
    for (int i = 0; i < 4000; ++i) {
        // Each call draws new jitter. The smallest z of each point over 4000 draws comes close to
        // the worst that a stage can meet.
        const std::vector<Vec3> route = Master().GetEnemyRoute();
        for (size_t point = 0; point < route.size(); ++point) nearest[point] = std::min(nearest[point], route[point].z);
    }
    // A point may lie beyond the edge by less than NearPosition, since a walker at the edge is
    // then still near enough to it for the route to go on.
    for (size_t point = 0; point < nearest.size(); ++point)
        EXPECT_GT(nearest[point], groundEdge - AINodeRoute::NearPosition) << "route point " << point;
}

TEST_F(GameMasterTest, AGuardWhoseUnitLeftBeforeItStartedIsErased) {
    Start();
    Lay("a");
    Lay("");
    // The hero and the guard are both listed still: the guard goes as time runs, not at the moment
    // its unit leaves.
    EXPECT_EQ(Allies().size(), 2u);
    RunFor(1.2f);
    EXPECT_THAT(Allies(), ElementsAre(Master().GetHero()));
}

TEST_F(GameMasterTest, TargetsGoByDistanceAndPreference) {
    // The elite is extra, so two ordinary enemies and the elite make the three that are placed
    // below.
    DBMAreaStage row = QuietRow();
    row.elite_spawn = 1;
    const auto enemies = StartWithEnemies(2, row);
    Lay("a");
    Step(2);
    CharaCore &hero = *Allies().at(0), &guard = *Allies().at(1);
    CharaCore &elite = *enemies.at(0), &near = *enemies.at(1), &far = *enemies.at(2);
    // All stand on one line, so distances are differences of x. From the hero, near is 10 away,
    // elite 20 and far 30. From near, the guard is 4 away and the hero 10.
    for (const auto& [chara, x] : {std::pair(&hero, 0), {&guard, 6}, {&near, 10}, {&elite, 20}, {&far, 30}})
        chara->GetObject().SetPosition({x, 0, 0});

    // A range of -1 sets no limit. With the preference the elite at 20 beats the nearer enemy at
    // 10, but a range of 15 shuts it out and near is chosen again. An enemy prefers the hero in
    // the same way, until a range of 7 leaves it just the guard.
    EXPECT_EQ(Master().GetNearTarget(hero), &near);
    EXPECT_EQ(Master().GetNearTarget(hero, 5), nullptr);
    EXPECT_EQ(Master().GetNearTarget(hero, -1, true), &elite);
    EXPECT_EQ(Master().GetNearTarget(hero, 15, true), &near);
    EXPECT_EQ(Master().GetFarTarget(hero), &far);
    EXPECT_EQ(Master().GetFarTarget(hero, 25), &elite);
    EXPECT_EQ(Master().GetNearTarget(near), &guard);
    EXPECT_EQ(Master().GetNearTarget(near, -1, true), &hero);
    EXPECT_EQ(Master().GetNearTarget(near, 7, true), &guard);
    EXPECT_THAT(Master().GetEnemiesInRange({25, 0, 0}, 7), ElementsAre(&elite, &far));

    int heroPicks = 0;
    // The hero has two chances and the guard one, so 900 draws give 600 on average. The standard
    // deviation is about 14, which puts the tolerance of 60 beyond four of them.
    for (int i = 0; i < 900; ++i) heroPicks += Master().GetRandomTarget(near) == &hero;
    EXPECT_NEAR(heroPicks, 600, 60) << "the hero counts twice";
    Kill(near);
    EXPECT_EQ(Master().GetNearTarget(hero), &elite);
}

TEST_F(GameMasterTest, TheRouteIsJitteredMostWhereItBegins) {
    const auto spread = [&](const std::string& route, size_t point) {
        // The route's points lie at z = 0, so the z that comes back is the jitter itself.
        Spawn(R"(<Object><GameMaster playStage="."/><PlayStage enemyRoute=")" + route + R"("/></Object>)");
        float widest = 0;
        for (int i = 0; i < 300; ++i) widest = std::max(std::abs(Master().GetEnemyRoute().at(point).z), widest);
        return widest;
    };
    // The first of two points strays by up to 2 and the last by up to 1. A lone point counts as a
    // last one and gets 1.
    EXPECT_NEAR(spread("9 0 0; 0 0 0", 0), 2, 0.1);
    EXPECT_NEAR(spread("9 0 0; 0 0 0", 1), 1, 0.1);
    EXPECT_NEAR(spread("9 0 0", 0), 1, 0.1);
}

TEST_F(GameMasterTest, VictoryComesWithTheLastEnemysRemoval) {
    CharaCore& enemy = *StartWithEnemies(1).at(0);
    // Read before the kill, because the enemy is gone by the time the sum is compared.
    const int exp = enemy.ActionAs<EnemyAction>()->enemy()->Exp();
    Time::SetScale(1);
    Kill(enemy);
    RunFor(2.5f);
    // The experience is counted before the stage is won: at 2.5 s it is there, while the
    // completion follows within the next second.
    EXPECT_EQ(Master().EarnExp(), exp);
    EXPECT_EQ(m_Heard.completions, 0);
    RunFor(1);
    EXPECT_EQ(m_Heard.completions, 1);
    EXPECT_FALSE(Board().IsReadyAction());
}

TEST_F(GameMasterTest, TearingDownTheSceneIsNoVictory) {
    StartWithEnemies(1);
    // Whichever of the two goes first.
    Master().BulletRoot().SendToBack();
    // The enemies go down with the world, and the last of them to go must not pass for a victory.
    m_World->Destroy();
    EXPECT_EQ(m_Heard.completions, 0);
    EXPECT_FALSE(GameMaster::Current() || EnemyMaster::Current());
}

TEST_F(GameMasterTest, CollectingCompletesOnceEvenWhileTheClockStands) {
    Start(CollectRow(1));
    // Two groups of three for a need of 1: the goal is overshot, and the completion must still be
    // raised a single time.
    Lay("555 . 555");
    Touch();
    // The wait before the report has to run on time that the scale does not stop, or the stage
    // would hang here.
    Time::SetScale(0);
    RunFor(1.4f);
    EXPECT_EQ(m_Heard.completions, 0);
    RunFor(5);
    EXPECT_EQ(m_Heard.completions, 1);
}

TEST_F(GameMasterTest, AStageWonDuringALessonReportsWhenTheLessonEnds) {
    TutorialManagerExtension::Done(TutorialStep::Play_Victory);
    m_HoldLessons = true;
    Start(CollectRow(1));
    ASSERT_THAT(m_Heard.lessons, ElementsAre(TutorialStep::Play_Supply));
    Lay("555 . 555");
    Touch();
    RunFor(5);
    EXPECT_EQ(m_Heard.completions, 0) << "the result would open under the talk";
    // Ending the lesson raises the completion within the call itself: no frame passes before the
    // check.
    m_Heard.heldLessons.front()();
    EXPECT_EQ(m_Heard.completions, 1);
    RunFor(2);
    EXPECT_EQ(m_Heard.completions, 1);
}

TEST_F(GameMasterTest, ALessonAndAnOfferOfSkillsTakeTurns) {
    StartPastTheOpeningLessons();
    Lay("444");
    Touch();
    WaitForRest();
    ASSERT_THAT(m_Heard.lessons, ElementsAre(TutorialStep::Play_Gold));
    // 100 points fill the gauge, so an offer is due but has to wait for the talk to end.
    Master().OnEarnSkillPoint({}, 100);
    EXPECT_TRUE(m_Heard.offers.empty()) << "the cards would be dealt under the talk";
    m_Heard.heldLessons.back()();
    ASSERT_EQ(m_Heard.offers.size(), 1u);

    // While the skills are on offer, the board goes on, and a lesson that it asks for waits for the choice.
    Lay("111");
    Touch();
    WaitForRest();
    EXPECT_THAT(m_Heard.lessons, ElementsAre(TutorialStep::Play_Gold)) << "the talk would come over the cards";
    // The choice closes the offer, and the lesson that has been waiting is told within the same
    // call.
    Master().ApplySkill(Skill(3));
    EXPECT_THAT(m_Heard.lessons, ElementsAre(TutorialStep::Play_Gold, TutorialStep::Play_LinkPuzzle));
    m_Heard.heldLessons.back()();
    EXPECT_TRUE(TutorialManagerExtension::IsDone(TutorialStep::Play_LinkPuzzle));
}

TEST_F(GameMasterTest, ALessonAskedForWhileTheHeroIsDownIsToldAfterTheRevival) {
    StartPastTheOpeningLessons();
    // A merge that the board finishes as the hero falls.
    Lay("444");
    Kill(*Master().GetHero());
    // The hero is dead before the merge is set off, so the lesson that the merge asks for falls
    // into the time before the continue.
    Touch();
    WaitForRest();
    RunUntil([&] { return m_Heard.heroDeaths > 0; });
    EXPECT_TRUE(m_Heard.lessons.empty()) << "the talk would come over the offer of a continue";
    Master().ContinueGame();
    RunFor(1.2f);
    ASSERT_THAT(m_Heard.lessons, ElementsAre(TutorialStep::Play_Gold));
    m_Heard.heldLessons.back()();
    EXPECT_TRUE(TutorialManagerExtension::IsDone(TutorialStep::Play_Gold));
}

TEST_F(GameMasterTest, AFailedStageIsNeverCompleted) {
    Start(CollectRow(1));
    Lay("555");
    Touch();
    // Fails the stage before any time has passed for the merge, which would meet the need of 1.
    // What it brings afterwards must not turn into a completion.
    Master().FailGame();
    RunFor(3);
    EXPECT_EQ(m_Heard.completions, 0);
}

TEST_F(GameMasterTest, WhatHappensWhileTheHeroIsDownWaitsForTheRevival) {
    Start();
    KillHero();
    Master().OnEarnSkillPoint({}, 100);
    Master().ContinueGame();
    // None of the three may hold just after the continue: no second continue, no board to play on
    // yet, no offer yet. The revival takes time, and the offer shows once it is over.
    EXPECT_FALSE(Master().CanContinue() || Board().IsReadyAction() || !m_Heard.offers.empty());
    RunFor(1.2f);
    EXPECT_EQ(m_Heard.offers.size(), 1u);
    EXPECT_TRUE(Board().IsReadyAction());
    EXPECT_EQ(Master().HeroLife(), 1);

    // A fresh stage, as the continue of the first one is spent. This time it is the completion
    // that waits for the revival.
    Start();
    KillHero();
    Master().OnCompleteGame();
    Master().ContinueGame();
    EXPECT_EQ(m_Heard.completions, 0);
    RunFor(1.2f);
    EXPECT_EQ(m_Heard.completions, 1);
}

TEST_F(GameMasterTest, TheDayClockWrapsAndStandsInFixedWeather) {
    Start();
    const float start = Master().DayTimeSec();
    // 740 steps of 0.25 s make 185 s, and the clock ends 5 s past its start: a day lasts 180 s.
    Step(4 * 185, 0.25f);
    EXPECT_NEAR(Master().DayTimeSec(), start + 5, 0.01);
    DBMAreaStage row = QuietRow();
    row.wt_conf = static_cast<int>(DBMAreaStage::WeatherConf::AllFixed);
    Start(row);
    EXPECT_EQ(Master().DayTimeSec(), 0);
}

TEST_F(GameMasterTest, ConditionsNameWhatWinsTheStage) {
    const std::string beat = AppRes::ToText(AppRes::Str::msg_clear_condition_beat);
    Prepare(QuietRow(300));
    EXPECT_EQ(Master().GetStageConditions(), beat + "\n");
    DBMAreaStage row = CollectRow(3);
    Prepare(row);
    EXPECT_THAT(Master().GetStageConditions(),
                AllOf(testing::StartsWith(beat), testing::EndsWith(ToText(AppRes::Str::msg_clear_condition_sub))));
    // With no waves there is nobody to beat, so that line drops out and the text names just what
    // is to be gathered.
    row.wave = 0;
    Prepare(row);
    EXPECT_THAT(Master().GetStageConditions(), AllOf(Not(testing::HasSubstr(beat)), testing::HasSubstr("cure_potion")));
}

TEST_F(GameMasterTest, ChestsAddGoldThatSaturates) {
    SetMaster(DBMAreaDrop::TableName, "[" + JsonParser::Encode(DBMAreaDrop{1, 1, 99, 11, 1}) + "]");
    Start();
    std::vector<std::pair<RewardInfo::Kind, int>> chests;
    std::vector<int> goldAtEvents;
    Master().onOpenChest.Add(m_Listener, [&](const Vec3&, auto kind, int value) {
        chests.emplace_back(kind, value);
        goldAtEvents.push_back(Master().DropGold());
    });
    const SkillInfo tenPercent = Skill(3);
    // There is no gold to raise yet, so this use raises no event. The chest then brings 20, and
    // the second use makes 22 of it. The value heard for gold is the new total, not the gain.
    Master().ApplySkill(tenPercent);
    Master().OpenChest({});
    Master().ApplySkill(tenPercent);
    using enum RewardInfo::Kind;
    EXPECT_THAT(chests, ElementsAre(std::pair(Item, 1), std::pair(Gold, 20), std::pair(Gold, 22)));
    // The chest's gold is already counted when its item is announced.
    EXPECT_THAT(goldAtEvents, ElementsAre(20, 20, 22));

    // Growth by a tenth passes the largest int after roughly 200 uses, so 300 reach the cap with
    // room to spare. The chest opened after that must not overflow the sum.
    for (int i = 0; i < 300; ++i) Master().ApplySkill(tenPercent);
    Master().OpenChest({});
    EXPECT_EQ(Master().DropGold(), std::numeric_limits<int>::max());
}

TEST_F(GameMasterTest, AnEnemyDropsAllSureRowsAndAtMostOneMore) {
    CharaCore& enemy = *StartWithEnemies(1).at(0);
    const int id = enemy.ActionAs<EnemyAction>()->enemy()->EnemyId();
    // A rate of 99 never misses, but does not count as sure.
    const std::vector<DBMEnemyDrop> rows = {
        {id, 1, 1, 100, 101, 1}, {id, 2, 50, 100, 102, 1}, {id, 3, 1, 99, 103, 1}, {id, 4, 1, 99, 103, 1}};
    // The table has to be in place before the kill, which settles the drops. Rows 3 and 4 both
    // hit, yet one 103 comes out; they share the item so that the result is the same whichever is
    // taken. Row 2 is held back by its 50, in spite of its rate.
    SetMaster(DBMEnemyDrop::TableName, JsonParser::Encode(rows));
    Kill(enemy);
    EXPECT_THAT(Master().DropRewards(),
                ElementsAre(RewardInfo::CreateByItem(101, 1), RewardInfo::CreateByItem(103, 1)));
}

TEST_F(GameMasterTest, TheGimmickShotPrefersALivingBossAndGrowsWithTheBestRank) {
    // The last level of area 2 brings a boss, which heads the list before the one ordinary enemy.
    DBMAreaStage row = QuietRow(300);
    row.area_id = 2;
    const auto enemies = StartWithEnemies(1, row, LastLevel(2));
    CharaCore &boss = *enemies.at(0), &other = *enemies.at(1);
    boss.GetObject().SetPosition({8, 0, 5});
    other.GetObject().SetPosition({-3, 0, 4});
    Master().SetUnitRankForGuard(0, 4);

    const auto expectShotAt = [](const Vec3& point) {
        Master().GimmickShot(Board().GetBlockPosition(2, 2));
        Bullet& shot = *Shots().at(0);
        // A dot product above 0.999 allows under 3 degrees between the flight and the line to the
        // target.
        EXPECT_GT(glm::dot(Normalized(shot.ShootVector()), Normalized(point - shot.GetObject().Position())), 0.999f);
        const auto hero = HeroModel::Instance().GetCurrentHero();
        EXPECT_EQ(shot.AttackPow(), 4 * (hero->AttackPhysical() + hero->AttackMagical()));
        EXPECT_EQ(shot.HitCountMax(), 8);
        // Erased so that the next call finds its own shot at index 0.
        shot.Erase();
    };
    // The boss is farther from the origin, about 9.4 against 5 for the other, and is still the one
    // aimed at. With both dead the shot goes to the origin.
    expectShotAt(boss.positionHit());
    Kill(boss);
    expectShotAt(other.positionHit());
    Kill(other);
    expectShotAt(Vec3(0));
}

TEST_F(GameMasterTest, TheGimmickShotArrivesFromEveryCell) {
    CharaCore& enemy = *StartWithEnemies(1, QuietRow(300)).at(0);
    // Enough life to outlast a shot from every cell at both places, so that each hit can be seen
    // as a loss.
    enemy.charaHealth()->SetLife(1'000'000, 1'000'000);
    // Without their AI the enemy stays where it is put and the hero does not strike it: the loss
    // of life can then be put down to the shot.
    for (CharaCore* chara : {&enemy, Master().GetHero()}) chara->charaAction()->UnsetCharacterAI();
    Time::SetScale(1);
    for (const Vec3& place : {Vec3(-3.6f, 0, -0.4f), Vec3(8, 0, 0)}) {
        enemy.GetObject().SetPosition(place);
        for (int cell = 0; cell < PuzzleField::MaxRows * PuzzleField::MaxCols; ++cell) {
            const int life = enemy.CurrentLife();
            // Turns the running number into row and column: cell 0 is (0, 0), and cell MaxCols
            // begins the next row.
            Master().GimmickShot(Board().GetBlockPosition(cell / PuzzleField::MaxCols, cell % PuzzleField::MaxCols));
            RunUntil([] { return Shots().empty(); });
            EXPECT_LT(enemy.CurrentLife(), life) << "from cell " << cell << " to x = " << place.x;
        }
    }
}

TEST_F(GameMasterTest, AGaugeThatFillsDuringAnOfferQueuesTheNext) {
    Start();
    std::vector<int> gauge;
    Master().onGetSkillPoint.Add(m_Listener, [&](const Vec3&, int now) { gauge.push_back(now); });
    m_Finger.Down(At(0, 0));
    // 94 and 10 would make 104, but the gauge stops at 100 and raises an offer. The 4 left over
    // are lost: the next 2 points show as 2, not 6. The last 100 fill it again while the first
    // offer is open, so the second waits for the choice.
    for (const int points : {94, 10, 2, 100}) Master().OnEarnSkillPoint({}, points);
    EXPECT_THAT(gauge, ElementsAre(94, 100, 2, 100));
    // The offer takes the held block out of the finger's grip.
    EXPECT_FALSE(Board().SelectedBlock());
    EXPECT_EQ(m_Heard.offers.size(), 1u);
    Master().ApplySkill(Skill(3));
    EXPECT_EQ(m_Heard.offers.size(), 2u);
    Master().ApplySkill(Skill(3));
    EXPECT_EQ(m_Heard.offers.size(), 2u);
}

TEST_F(GameMasterTest, ShortOffersAreFilledAndEmptyOnesAreNotRaised) {
    const auto offered = [](SkillMaster& skills) {
        std::set<int> ids;
        // A set, so that a size of three also proves that no skill is offered twice.
        for (const SkillInfo& offer : skills.PickupSkills()) ids.insert(offer.mSkill->skill_id);
        return ids;
    };
    SkillMaster skills({Skill(13)}, {Skill(1), Skill(2), Skill(3)});
    // Skill 13 stays on offer until it has been used up to its limit. After that the second list
    // fills all three places.
    for (int use = 0; use < Skill(13).Limit(); ++use) {
        EXPECT_THAT(offered(skills), AllOf(testing::SizeIs(3), testing::Contains(13)));
        skills.UseSkill(Skill(13));
    }
    EXPECT_THAT(offered(skills), ElementsAre(1, 2, 3));
    SkillMaster few({Skill(13)}, {Skill(2)});
    // Two skills still make an offer. A single one, from whichever list, does not, as the next two
    // checks show.
    EXPECT_THAT(offered(few), ElementsAre(2, 13));
    EXPECT_THAT(SkillMaster({}, {Skill(2)}).PickupSkills(), testing::IsEmpty());
    EXPECT_THAT(SkillMaster({Skill(13)}, {}).PickupSkills(), testing::IsEmpty());

    SetMaster(DBMSkill::TableName, "[]");
    SetMaster(DBMCharacterSkill::TableName, "[]");
    Start();
    Master().OnEarnSkillPoint({}, 100);
    EXPECT_TRUE(m_Heard.offers.empty());
}

TEST_F(GameMasterTest, SkillsReachTheirOwnersAndEndWithTheStage) {
    CharaCore& enemy = *StartWithEnemies(1).at(0);
    const float speed = enemy.charaAction()->MoveSpeed();
    Master().ApplySkill(Skill(502));
    EXPECT_FLOAT_EQ(enemy.charaAction()->MoveSpeed(), speed * 0.9f);

    SkillInfo damage = Skill(11);
    damage.mCharaSkill = std::make_shared<DBMCharacterSkill>(DBMCharacterSkill{.character_id = 1101});
    Master().ApplySkill(damage);
    Master().ApplySkill(Skill(708));
    const auto hero = HeroModel::Instance().GetCurrentHero();
    // Each buff lands on its own character: the damage on the member with id 1101, the defence on
    // the hero. Comparing the hero's whole state also shows that none of the guard's damage went
    // to it.
    EXPECT_EQ(Characters().GetMember(1)->SkillBuff().DamageUpPercent, 30);
    EXPECT_EQ(hero->SkillBuff(), BuffState{.DefenseUpPercent = 30});
    Master().FinishGame();
    // The buffs sit on models that outlast the stage, so finishing has to clear them or they would
    // carry over into the next one.
    EXPECT_EQ(Characters().GetMember(1)->SkillBuff(), BuffState());
    EXPECT_EQ(hero->SkillBuff(), BuffState());
}

TEST_F(GameMasterTest, APeriodicAttackStrikesEachEnemyOnceAndThenTheOrigin) {
    StartWithEnemies(1).at(0)->GetObject().SetPosition({3, 0, 2});
    Master().ApplySkill(Skill(704));
    Step(2);
    std::vector<Vec3> points;
    for (const Bullet* shot : Shots()) points.push_back(shot->GetObject().Position());
    // Three strikes for one enemy: it takes one, and the other two fall on the origin instead of
    // hitting it again.
    EXPECT_THAT(points, testing::UnorderedElementsAre(Vec3(3, 0, 2), Vec3(0), Vec3(0)));
}

TEST_F(GameMasterTest, AtHomeHeroesAreReplacedAndOnlyTheLastCameraMoveReports) {
    Object& world = Spawn(R"(<Object use="Stage/HomeWorld"/>)");
    Master().StartHome();
    Master().ResetHomeHero(1002);
    Master().ResetHomeHero(1003);
    const Handle<GuardAction> drawn = Master().SpawnGuradForLootBox(1101);
    RunFor(4.2f);
    // The hero and the drawn guard. The hero 1002, replaced by 1003 at once, must not remain as a
    // third.
    ASSERT_EQ(Allies().size(), 2u);
    EXPECT_EQ(Master().GetHero()->PrefabId(), 1003);
    RunUntil([&] { return glm::distance(drawn->positionNow(), drawn->positionTarget()) < 0.5f; });

    // The camera moves have to finish although the scaled clock stands.
    Time::SetScale(0);
    std::string ends;
    Master().ZoomDefault([&] { ends += "first"; });
    RunFor(0.25f);
    // Begins while the first move is under way. That move is dropped together with its callback,
    // so "first" is not heard.
    Master().ZoomCamera(GameMaster::PosZoom, GameMaster::AngleZoom, [&] { ends += "second"; });
    RunFor(0.55f);
    EXPECT_EQ(ends, "second");

    world.Destroy();
    // The camera outlives the world and keeps the pose it had, which is why a new world has to set
    // the default pose itself.
    EXPECT_EQ(CameraManager::Instance().MainCamera()->GetObject().LocalPosition(), GameMaster::PosZoom);
}

TEST_F(GameMasterTest, TheCamerasAreFittedAtTheStartAndWhenTheScreenChangesItsShape) {
    Screen::SetDisplaySize({720, 1280});
    m_World = &Spawn(R"(<Object use="Stage/HomeWorld"/>)");
    Camera& main = *CameraManager::Instance().MainCamera();
    const Camera& puzzle = *CameraManager::Instance().PuzzleCamera();
    // A value put in on purpose, so that the first frame can be seen to replace it. 720 by 1280 is
    // a ratio of 0.5625, and 600 by 800 below is 0.75.
    main.SetFieldOfView(60);
    Step();
    EXPECT_FLOAT_EQ(main.FieldOfView(), AppManager::GetFieldOfView(0.5625f));

    Screen::SetDisplaySize({600, 800});
    Step();
    EXPECT_FLOAT_EQ(main.FieldOfView(), AppManager::GetFieldOfView(0.75f));
    EXPECT_FLOAT_EQ(puzzle.OrthographicSize(), AppManager::GetOrthographicSize(0.75f));
    EXPECT_FLOAT_EQ(puzzle.GetObject().LocalPosition().y, AppManager::GetPuzzleCameraLift(0.75f));

    // Set by hand once more, this time with the screen unchanged: the value has to survive the
    // frame, or a camera's zoom would be undone.
    main.SetFieldOfView(60);
    Step();
    EXPECT_EQ(main.FieldOfView(), 60) << "a screen that keeps its shape leaves the cameras as they are";
}

TEST_F(GameMasterTest, ANewWorldStartsFromTheDefaultCameraPose) {
    m_World = &Spawn(R"(<Object use="Stage/HomeWorld"/>)");
    Master().ZoomCamera(GameMaster::PosZoom, GameMaster::AngleZoom);
    RunFor(1);
    // Preparing is enough to bring the pose back; the stage need not start.
    Prepare(QuietRow());
    const Object& camera = CameraManager::Instance().MainCamera()->GetObject();
    EXPECT_EQ(camera.LocalPosition(), GameMaster::PosDefault);
    EXPECT_EQ(camera.LocalRotation(), FromEuler(GameMaster::AngleDefault));
}

}  // namespace
}  // namespace loam
