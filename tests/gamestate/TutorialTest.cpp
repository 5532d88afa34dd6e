#include <gmock/gmock.h>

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
        EXPECT_EQ(glm::round(Vec2(Panel().Find("hands")->Tree().back()->Position()) - Place()), back * 16.f);
        Render(EnumName(direction));
        EXPECT_THAT(Pixel(Vec2(470, 690) + back * 85.f), IsColor("#ffffff"));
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

TEST_F(TutorialPointerTest, LockingHidesItAndIgnoresRequests) {
    Tutorial().ShowPointer({}, ArrowDir::None);
    EXPECT_TRUE(m_Pointer.IsVisible());
    EXPECT_EQ(Panel().Find("hands")->Tree().size(), 1);
    m_Pointer.SetLock(true);
    Tutorial().ShowPointer({}, ArrowDir::Up);
    Tutorial().ShowFollowPointer(m_Target, ArrowDir::Up);
    EXPECT_FALSE(m_Pointer.IsVisible());
}

}  // namespace
}  // namespace loam
