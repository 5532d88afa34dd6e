#include <filesystem>

#include <gmock/gmock.h>

#include "database/player/PlayerTables.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "gamestate/tutorial/TutorialPointer.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

using namespace TutorialManagerExtension;
using enum TutorialStep;
using ArrowDir = TutoUIPoint::ArrowDir;
using testing::ElementsAre;
using TutorialTest = EngineTest;

TutorialManager& Tutorial() {
    return TutorialManager::Instance();
}

TEST_F(TutorialTest, TheSuggestionsLeadThroughTheMainStepsInOrder) {
    std::vector<int> path;
    for (TutorialStep step; (step = Tutorial().GetSuggestStep()) != None; Done(step)) {
        EXPECT_EQ(CanDone(Play_Supply), IsDone(Play_Victory));
        EXPECT_EQ(CanDone(ShareApp), IsDone(Talent));
        path.push_back(static_cast<int>(step));
    }
    EXPECT_THAT(path, ElementsAre(1, 2, 3, 10, 20, 30, 40, 50, 60));
    EXPECT_TRUE(Tutorial().IsTutorialEnded());
    EXPECT_TRUE(CanDone(Talent_HeroSkill));
    EXPECT_FALSE(CanDone(Camp_MemberChange));
}

TEST_F(TutorialTest, StepsAreSavedAtOnceInOrderBesideUnknownNumbers) {
    AppModel::Instance().SaveTutorialSteps({99, 2, 2});
    const SystemSetting oldCopy = AppModel::Instance().systemSetting();
    Done(Introduction);
    Done(Introduction);
    Restart();
    Done(Mission_Party);
    AppModel::Instance().SaveSetting(oldCopy);
    Restart();
    EXPECT_THAT(AppModel::Instance().systemSetting().tutoSteps, ElementsAre(99, 2, 1, 3));
}

TEST_F(TutorialTest, TheLessonsThatASaveProvesAreDoneOnce) {
    const auto area = [](int state, int stars, int reset) {
        return [=](PlayerTables& tables) {
            tables.dbTAreaCache.Upsert(
                {.area_id = 1, .state = state, .reset = reset, .stages = {{.no = 1, .stars = stars}}});
        };
    };
    const auto hero = [](int heroId) {
        return [=](PlayerTables& tables) { tables.dbTUserCache.Upsert({.user_id = 1, .hero_id = heroId}); };
    };
    const auto rewardTime = [](DBTRewardTime::RewardType type) {
        return [=](PlayerTables& tables) { tables.dbTRewardTimeCache.Upsert({.reward_type = static_cast<int>(type)}); };
    };
    const auto talent = [](int unlocked) {
        return [=](PlayerTables& tables) { tables.dbTTalentCache.Upsert({.talent_id = 1, .unlocked = unlocked}); };
    };
    // A new run with no configuration.
    const auto restartAfresh = [this] {
        Restart();
        std::filesystem::remove(Env().dataFolder + "/preferences.json");
    };
    const std::vector opening{Introduction, Mission_Tree, Mission_Party, Play_Condition, Play_HowTo, Play_Victory};
    const struct {
        const char* what;
        std::function<void(PlayerTables&)> fill;
        std::vector<TutorialStep> proven;
    } cases[] = {
        {"a first start", [](PlayerTables&) {}, {}},
        {"a stage lost", area(0, 0, 1), {}},
        {"a stage won", area(0, 2, 0), opening},
        {"an area cleared, its map made again", area(1, 0, 0), opening},
        {"the first hero", hero(1001), {}},
        {"another hero", hero(1002), {Camp}},
        {"a time bonus", rewardTime(DBTRewardTime::RewardType::TimeBonus), {}},
        {"a free draw", rewardTime(DBTRewardTime::RewardType::LootBox), {Shop}},
        {"a locked talent", talent(0), {}},
        {"an unlocked talent", talent(1), {Talent}},
    };
    for (const auto& [what, fill, proven] : cases) {
        restartAfresh();
        PlayerTables tables;
        fill(tables);
        EXPECT_THAT(Tutorial().DoneStepsProvenBy(tables), testing::ElementsAreArray(proven)) << what;
        for (const TutorialStep step : proven) EXPECT_TRUE(IsDone(step)) << what;
    }

    restartAfresh();
    Done(Introduction);
    PlayerTables tables;
    area(0, 1, 0)(tables);
    talent(1)(tables);
    EXPECT_THAT(Tutorial().DoneStepsProvenBy(tables),
                ElementsAre(Mission_Tree, Mission_Party, Play_Condition, Play_HowTo, Play_Victory, Talent));
    EXPECT_THAT(Tutorial().DoneStepsProvenBy(tables), testing::IsEmpty());
    Restart();
    EXPECT_THAT(AppModel::Instance().systemSetting().tutoSteps, ElementsAre(1, 2, 3, 10, 11, 20, 50));
}

TEST_F(TutorialTest, ReservationsAndHandlersEndWithTheirScene) {
    Resources::Overlay("Scenes/Lesson", "<Object/>");
    Scenes::Load("Lesson");
    Step();
    Reserve(Play_HowTo);
    Done(Play_HowTo);
    EXPECT_FALSE(Tutorial().IsReserveAnyStep());

    Reserve(Play_Merge);
    TutorialStep shown = None;
    Tutorial().onShowTutorial.Set(Object::Create("presenter"),
                                  [&](UIView*, TutorialStep step, Action) { shown = step; });
    Tutorial().ShowTutorial(nullptr, Play_Merge, [] { Done(Play_Merge); });
    EXPECT_EQ(shown, Play_Merge);
    EXPECT_TRUE(Tutorial().IsReserveAnyStep());

    Scenes::Unload("Lesson");
    Step();
    EXPECT_FALSE(Tutorial().IsReserveAnyStep());
    Tutorial().ShowTutorial(nullptr, Camp, [] { Done(Camp); });
    EXPECT_TRUE(IsDone(Camp));
    EXPECT_FALSE(IsDone(Play_Merge));
}

struct TutorialPointerTest : RenderTest {
    TutorialPointerTest() {
        m_Pointer.BindEvents();
        Step();
    }

    Object& Panel() const { return m_Pointer.GetObject(); }
    Vec2 Place() const { return Panel().Position(); }
    // From the fingertip to the middle of the one hand that shows.
    Vec2 Wrist() const {
        const auto shown = Panel().Find("hands")->Tree();
        EXPECT_EQ(shown.size(), 2);
        const Object& hand = *shown.back();
        return glm::round(Normalized(hand.TransformPoint({0, hand.LocalRect().Center().y, 0}) - hand.Position()));
    }

    Object& m_Canvas = Spawn(R"(<Object><Canvas/><Image color="#5d8a4a"/>
                                  <Object name="target" pos="100 50"/><Object use="Layouts/TutorialPointer"/>
                                </Object>)");
    Object& m_Target = *m_Canvas.Find("target");
    TutorialPointer& m_Pointer = *m_Canvas.GetInChildren<TutorialPointer>();
};

TEST_F(TutorialPointerTest, EachHandPointsItsWayAndBobsBackWhileTheGameIsPaused) {
    Time::SetScale(0);
    for (const auto& [direction, back] :
         {std::pair(ArrowDir::Left, Vec2(1, 0)), std::pair(ArrowDir::Right, Vec2(-1, 0)),
          std::pair(ArrowDir::Up, Vec2(0, -1)), std::pair(ArrowDir::Down, Vec2(0, 1))}) {
        Tutorial().ShowPointer({100, 50, 0}, direction, {10, 0, 0});
        RunFor(0.5f);
        EXPECT_EQ(Place(), Vec2(110, 50));
        EXPECT_EQ(Wrist(), back);
        EXPECT_EQ(glm::round(Vec2(Panel().Find("hands")->Tree().back()->Position()) - Place()), back * 12.f);
        // Its whole travel, wherever it stands in it: from the point forward, to there drawn back.
        const auto [rest, drawn] = m_Pointer.HandTravel();
        EXPECT_EQ(glm::round(Vec2(rest) - Place()), Vec2(0)) << EnumName(direction);
        EXPECT_EQ(glm::round(Vec2(drawn) - Place()), back * 12.f) << EnumName(direction);
        Render(EnumName(direction));
        EXPECT_THAT(Pixel(Vec2(470, 690) + back * 81.f), IsColor("#ffffff"));
        RunFor(0.5f);
    }
}

TEST_F(TutorialPointerTest, AMissingHandIsSkipped) {
    Panel().Find("hands")->Find("left")->Destroy();
    Step();
    Tutorial().ShowPointer({100, 50, 0}, ArrowDir::Up);
    EXPECT_EQ(Wrist(), Vec2(0, -1));
}

TEST_F(TutorialPointerTest, ItFollowsInsideItsAreaAndTurnsBackForTheNextRequest) {
    Tutorial().ShowFollowPointer(m_Target, ArrowDir::Left, {}, {{-200, -200}, {400, 400}});
    m_Target.SetPosition({0, 900, 0});
    Step(2);
    EXPECT_EQ(Place(), Vec2(0, 200));
    EXPECT_EQ(Wrist(), Vec2(0, -1));

    m_Target.SetActive(false);
    m_Target.SetPosition({0, -900, 0});
    Step();
    EXPECT_EQ(Place(), Vec2(0, 200));

    m_Target.SetActive(true);
    Tutorial().ShowFollowPointer(m_Target, ArrowDir::Left);
    Step();
    EXPECT_EQ(Place(), Vec2(0, -900));
    EXPECT_EQ(Wrist(), Vec2(1, 0));

    m_Target.Destroy();
    Step();
    EXPECT_FALSE(m_Pointer.IsVisible());
}

// A hand kept in its area away from what it follows still has the ring round that, rather than round the place where
// the hand stands.
TEST_F(TutorialPointerTest, TheRingStaysRoundTheTargetWhileTheHandIsKeptInItsArea) {
    Object& button = Spawn(R"(<Object size="100 80" pos="30 -300"/>)", &m_Canvas);
    Tutorial().ShowFollowPointer(button, ArrowDir::Down, {}, {{-200, -100}, {400, 300}});
    Step(2);
    EXPECT_EQ(Place(), Vec2(30, -100));
    const Object& ring = *Panel().Find("effPointer");
    EXPECT_NEAR(glm::distance(Vec2(ring.Position()), button.WorldRect().Center()), 0, 0.01f);
}

// A hand made smaller for a narrow room keeps its fingertip where it points, and the next request has it at its own
// size.
TEST_F(TutorialPointerTest, ASmallerHandKeepsItsFingertipAndShrinksWithItsBob) {
    Tutorial().ShowFollowPointer(m_Target, ArrowDir::Down, {}, {}, 0.5f);
    Step();
    const Object& hand = *m_Pointer.Hand();
    EXPECT_EQ(Place(), Vec2(100, 50));
    EXPECT_LT(glm::distance(Vec2(hand.Position()), Vec2(100, 50)), 1);
    EXPECT_NEAR(hand.WorldRect().size.y, 48, 0.01f);
    const auto [rest, drawn] = m_Pointer.HandTravel();
    EXPECT_NEAR(glm::distance(Vec2(rest), Vec2(drawn)), 6, 0.01f);

    Tutorial().ShowFollowPointer(m_Target, ArrowDir::Down);
    Step();
    EXPECT_NEAR(m_Pointer.Hand()->WorldRect().size.y, 96, 0.01f);
}

TEST_F(TutorialPointerTest, LockingHidesItAndIgnoresRequests) {
    Tutorial().ShowPointer({}, ArrowDir::None);
    EXPECT_TRUE(m_Pointer.IsVisible());
    EXPECT_EQ(Panel().Find("hands")->Tree().size(), 1);
    m_Pointer.SetLock(true);
    Tutorial().ShowPointer({}, ArrowDir::Up);
    Tutorial().ShowFollowPointer(m_Target, ArrowDir::Up);
    EXPECT_FALSE(m_Pointer.IsVisible());
}

TEST_F(TutorialPointerTest, AHandBesideAControlStandsItsOffsetBeyondTheMiddleEdgeAndCoversNoneOfIt) {
    Object& button = Spawn(R"(<Object size="200 80" pivot="0.25 0.5" pos="40 -30"/>)", &m_Canvas);
    Step();
    const Rect rect = button.WorldRect();
    // A screen's own offset from the side the hand comes from; none stands just outside that side.
    for (const auto& [direction, edge, beyond] :
         {std::tuple(ArrowDir::Left, Vec2(rect.Max().x, rect.Center().y), Vec3(10, 0, 0)),
          std::tuple(ArrowDir::Right, Vec2(rect.min.x, rect.Center().y), Vec3(-50, 0, 0)),
          std::tuple(ArrowDir::Up, Vec2(rect.Center().x, rect.min.y), Vec3(0, -10, 0)),
          std::tuple(ArrowDir::Down, Vec2(rect.Center().x, rect.Max().y), Vec3(0, 10, 0))}) {
        for (const bool isBeside : {true, false}) {
            const Vec3 offset = isBeside ? TutorialManager::OffsetBeside(button, direction)
                                         : TutorialManager::OffsetBeyond(button, direction, beyond);
            Tutorial().ShowFollowPointer(button, direction, offset);
            Step();
            const Vec2 expected = edge + (isBeside ? glm::normalize(Vec2(beyond)) * 4.0f : Vec2(beyond));
            EXPECT_NEAR(glm::distance(Place(), expected), 0, 0.01f) << EnumName(direction) << isBeside;
            const Rect hand = m_Pointer.Hand()->WorldRect();
            const Vec2 overlap = glm::min(hand.Max(), rect.Max()) - glm::max(hand.min, rect.min);
            EXPECT_TRUE(overlap.x <= 0 || overlap.y <= 0) << EnumName(direction) << isBeside;
        }
    }
}

// The ring lies round what the hand points at, however far the offset puts the hand, and is no larger than its narrower
// side and the margin; a point placed on a control stands for the control, and a hand that stands at a point has the
// ring round that point.
TEST_F(TutorialPointerTest, TheRingLiesRoundWhatTheHandPointsAt) {
    Object& button =
        Spawn(R"(<Object size="200 80" pivot="0.25 0.5" pos="40 -30"><Object name="mark" anchor="left"/></Object>)",
              &m_Canvas);
    Step();
    const Object& ring = *Panel().Find("effPointer");
    const Rect rect = button.WorldRect();
    // The hand stands left of the button and points into it: the ring lies within the button's left end, where the
    // fingertip reaches, and not round its middle.
    for (Object* target : {&button, button.Find("mark")}) {
        Tutorial().ShowFollowPointer(*target, ArrowDir::Right, {-30, 0, 0});
        Step();
        EXPECT_NEAR(glm::distance(Vec2(ring.Position()), Vec2(rect.min.x + 40, rect.Center().y)), 0, 0.01f)
            << target->Name();
        // The layout gives the ring no margin beyond the button's height.
        EXPECT_NEAR(ring.WorldRect().size.y, 80, 0.01f) << target->Name();
    }
    // A hand that stands on the button, to the right of its middle, has the ring round its fingertip, within the
    // button, and off a caption in the middle.
    Tutorial().ShowFollowPointer(button, ArrowDir::Down, {80, 10, 0});
    Step();
    EXPECT_NEAR(glm::distance(Vec2(ring.Position()), Vec2(rect.min.x + 130, rect.Center().y)), 0, 0.01f);
    Tutorial().ShowPointer({100, 50, 0}, ArrowDir::Up, {0, -40, 0});
    Step();
    EXPECT_NEAR(glm::distance(Vec2(ring.Position()), Vec2(100, 50)), 0, 0.01f);
    EXPECT_NEAR(ring.WorldRect().size.y, 140, 0.01f);
    // A followed point that nothing around it gives a size keeps the whole ring, as a bare point does.
    Object& bare = Spawn(R"(<Object pos="-60 20"><Object name="mark"/></Object>)", &m_Canvas);
    Tutorial().ShowFollowPointer(*bare.Find("mark"), ArrowDir::Right, {-30, 0, 0});
    Step();
    EXPECT_NEAR(ring.WorldRect().size.y, 140, 0.01f);
}

}  // namespace
}  // namespace loam
