/*
 * Tests how pointers reach interface objects: presses, clicks, drags, hit order, scrolling lists
 * and sliders. Test pointers play fingers and mouse buttons against one canvas and step the engine
 * as they go, while spy components write each callback to a log, so a comparison checks order as
 * well as count. The scrolling tests read the content's offset, which is 0 at the top and grows as
 * the list moves on.
 */
#include <fmt/core.h>

#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "support/EngineTest.h"
#include "support/TestPointer.h"

namespace loam {
namespace {

struct PressSpy : Component, PressHandler {
    void OnPointerEnter(PointerEvent&) override { log += "enter "; }
    void OnPointerExit(PointerEvent&) override { log += "exit "; }
    void OnPointerDown(PointerEvent&) override { log += "down "; }
    void OnPointerUp(PointerEvent&) override { log += "up "; }
    void OnPointerClick(PointerEvent&) override { log += "click "; }
    void OnDrop(PointerEvent&) override { log += "drop "; }
    std::string Take() { return std::exchange(log, ""); }

    std::string log;
};

struct DragSpy : Component, DragHandler {
    void OnBeginDrag(PointerEvent& event) override {
        log += fmt::format("begin{} ", event.pointer);
        // Naming another object as the dragged one passes the drag on, so this spy hears neither
        // the moves nor the end.
        if (heir) event.dragged = heir;
    }
    void OnDrag(PointerEvent&) override { log += "drag "; }
    void OnEndDrag(PointerEvent&) override { log += "end "; }

    std::string log;
    Handle<Object> heir;
};

class PointerTest : public EngineTest {
protected:
    Object& Node(std::string_view name) { return *m_Canvas.Find(name); }
    // The view is 400 high and a row 100, so ten rows leave 600 to scroll. The final step lays the
    // rows out before a test reads positions.
    ScrollView& SpawnList(int rows) {
        Object& list = Spawn(R"(<Object name="list" size="400 400"><HitArea/><ClipArea/><ScrollView verticalBar="bar"/>
            <Object name="content" anchor="stretch-top"><ColumnLayout stretch="true"/><FitContent height="true"/></Object>
            <Object name="bar" anchor="stretch-right" size="20 0"><HitArea/><ScrollBar/>
              <Object name="knob" anchor="stretch"/></Object></Object>)",
                             &m_Canvas);
        for (int i = 0; i < rows; ++i)
            Spawn(R"(<Object name="row" size="0 100"><HitArea/></Object>)", &Node("content"));
        Step();
        return *list.Get<ScrollView>();
    }
    float Scrolled() { return Node("content").AnchoredPosition().y; }

    // Declared before the spies, which look up their objects in it during construction. The first
    // object has no hit area of its own, just its child "face", so its presses have to bubble up.
    Object& m_Canvas = Spawn(R"(<Object><Canvas/><Object name="group" size="720 300" anchor="top"><AlphaGroup/>
        <Object name="a" pos="-200 0" size="100 100"><Object name="face" anchor="stretch"><HitArea/></Object></Object>
        <Object name="b" pos="200 0" size="100 100"><HitArea/></Object></Object></Object>)");
    PressSpy &m_A = Node("a").Add<PressSpy>(), &m_B = Node("b").Add<PressSpy>();
    TestPointer m_Finger{[this] { Step(); }}, m_Mouse{[this] { Step(); }, MouseLeft};
};

TEST_F(PointerTest, APressBubblesAndClicksOnlyWhereItBegan) {
    m_Finger.Tap(m_A);
    EXPECT_EQ(m_A.Take(), "enter down up click exit ");
    // The release goes to the object that was pressed, even though the pointer has left it, but
    // without a click. The mouse still hovers over the other one, which therefore gets no exit
    // yet.
    m_Mouse.Drag(m_A, m_B);
    EXPECT_EQ(m_A.Take(), "enter down exit up ");
    EXPECT_EQ(m_B.Take(), "enter ");
    // Moves the object away under a resting mouse: the exit must come without any pointer event.
    Node("b").SetAnchoredPosition({0, 0});
    Step();
    EXPECT_EQ(m_B.Take(), "exit ");
    m_Finger.Down(m_A);
    m_Finger.Cancel();
    EXPECT_EQ(m_A.Take(), "enter down up exit ");
}

TEST_F(PointerTest, FingersPressIndependentlyAndSurviveTheirTarget) {
    TestPointer second([this] { Step(); }, 1);
    m_Finger.Down(m_A);
    second.Tap(m_B);
    EXPECT_EQ(m_B.Take(), "enter down up click exit ");
    EXPECT_EQ(m_A.Take(), "enter down ");
    Node("a").Destroy();
    Step();
    // The pressed object is gone, so this finger has nothing to click and merely passes over the
    // other.
    m_Finger.MoveTo(m_B);
    m_Finger.Up();
    EXPECT_EQ(m_B.Take(), "enter exit ");
}

TEST_F(PointerTest, ADragTakesThePressPastAThreshold) {
    const DragSpy& drag = Node("group").Add<DragSpy>();
    // Five points stay below the drag threshold, so the press still ends in a click. The longer
    // drag below takes the press over: no click, and a drop where it ends.
    m_Finger.Drag(m_A, ScreenSpot(m_A) + Vec2(5, 0));
    EXPECT_EQ(m_A.Take(), "enter down up click exit ");
    TestPointer([this] { Step(); }, MouseRight).Drag(m_A, m_B, 2);
    EXPECT_EQ(drag.log, "begin-2 drag drag end ");
    EXPECT_EQ(m_A.Take(), "enter down exit up ");
    EXPECT_EQ(m_B.Take(), "enter drop ");
}

TEST_F(PointerTest, HitsFollowOrderClipsGroupsAndScales) {
    const ScreenSpot spot(m_B);
    const std::vector onlyB{&Node("b")};
    // A zero z scale leaves a flat object as visible as before, whereas a zero x scale below
    // leaves no area to hit.
    Node("group").SetLocalScale({1, 1, 0});
    EXPECT_EQ(Pointers::HitsAt(spot), onlyB);
    Node("b").SetLocalScale({0, 1, 1});
    EXPECT_TRUE(Pointers::HitsAt(spot).empty());
    Node("b").SetLocalScale(Vec3(1));

    Object& cover = Spawn(R"(<Object><Canvas order="1"/><HitArea/><AlphaGroup/></Object>)");
    EXPECT_EQ(Pointers::HitsAt(spot), (std::vector{&cover, &Node("b")}));
    cover.Get<AlphaGroup>()->SetTakesHits(false);
    EXPECT_EQ(Pointers::HitsAt(spot), onlyB);

    // The canvas becomes 1280 * 450 / 600 = 960 wide, so the old spot no longer fits and is worked
    // out anew.
    Screen::SetDisplaySize({450, 600});
    Step();
    EXPECT_NEAR(m_Canvas.Size().x, 960, 0.01f);
    EXPECT_EQ(Pointers::HitsAt(ScreenSpot(m_B)), onlyB);
    Node("group").SetSize({100, 100});
    Node("group").Add<ClipArea>();
    EXPECT_TRUE(Pointers::HitsAt(ScreenSpot(m_B)).empty());
}

TEST_F(PointerTest, AListFollowsCoastsAndStopsUnderAFinger) {
    ScrollView& list = SpawnList(50);
    EXPECT_FLOAT_EQ(list.NormalizedPosition().y, 1);
    m_Finger.Drag({360, 500}, {360, 700});
    const float released = Scrolled();
    EXPECT_NEAR(released, 200, 25);
    RunFor(0.3f);
    EXPECT_GT(Scrolled(), released + 150);
    m_Finger.Down({360, 640});
    EXPECT_EQ(list.Velocity(), Vec2(0));
}

TEST_F(PointerTest, AListSpringsBackAndObeysWheelBarAndCode) {
    ScrollView& list = SpawnList(10);
    // Pulled 300 past the top, the list gives way by less than 200, then springs back to 0.
    m_Finger.Drag({360, 800}, {360, 500});
    EXPECT_LT(Scrolled(), -50);
    EXPECT_GT(Scrolled(), -200);
    RunFor(1.5f);
    EXPECT_NEAR(Scrolled(), 0, 0.01f);

    m_Mouse.MoveTo({360, 640});
    Input::Feed(WheelInput{{0, -2}});
    Step();
    EXPECT_NEAR(Scrolled(), 180, 0.01f);
    // The target lies far below the bar, so the list stops at its end, 1000 - 400 = 600.
    m_Mouse.Drag(Node("knob"), {550, 0});
    EXPECT_NEAR(Scrolled(), 600, 0.01f);

    // An eleventh row moves the end to 700, and the new position must count it without a step in
    // between.
    Node("row").Clone(&list.Content());
    list.SetNormalizedPosition({0, 0});
    EXPECT_NEAR(Scrolled(), 700, 0.01f);
    while (list.Content().Children().size() > 2) Node("row").Destroy();
    // Two rows, 200 high, fit into the view: the offset returns to 0 and the bar hides.
    Step();
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
    EXPECT_FALSE(Node("bar").IsActive());
}

TEST_F(PointerTest, AMarkOfMoreGlidesTheListOnByAPageAndNoFurther) {
    ScrollView& list = SpawnList(10);
    Object& more =
        Spawn(R"(<Object name="more" anchor="stretch-bottom" size="0 40"><HitArea/><ScrollPageMark/></Object>)",
              &list.GetObject());
    m_Finger.Tap(more);
    EXPECT_TRUE(list.IsGliding());
    EXPECT_GT(Scrolled(), 0);
    EXPECT_LT(Scrolled(), 400);
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 400, 0.01f);
    EXPECT_FALSE(list.IsGliding());
    // A second page would pass the end.
    m_Finger.Tap(more);
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 600, 0.01f);

    // Back from code, two pages at once; a finger on the list holds it where it is.
    list.ScrollPages(-2);
    // Three steps leave the glide under way, so the finger catches it between its start and the
    // top.
    Step(3);
    m_Finger.Down({360, 640});
    const float held = Scrolled();
    EXPECT_GT(held, 0);
    EXPECT_LT(held, 590);
    RunFor(0.5f);
    EXPECT_FALSE(list.IsGliding());
    EXPECT_NEAR(Scrolled(), held, 0.01f);
    m_Finger.Up();

    // A list that is switched off ignores its mark, and does not glide once it is on again.
    list.SetNormalizedPosition(1, 1);
    list.SetEnabled(false);
    m_Finger.Tap(more);
    list.SetEnabled(true);
    RunFor(1);
    EXPECT_FALSE(list.IsGliding());
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
}

TEST_F(PointerTest, APageOfAGridIsItsWholeRows) {
    ScrollView& list = *Spawn(R"(<Object size="400 400"><HitArea/><ClipArea/><ScrollView/>
        <Object name="content" anchor="stretch-top"><GridLayout cellSize="100 100" spacing="10 10"/>
          <FitContent height="true"/></Object></Object>)",
                              &m_Canvas)
                            .Get<ScrollView>();
    for (int i = 0; i < 30; ++i) Spawn(R"(<Object size="100 100"><HitArea/></Object>)", &Node("content"));
    Step();
    // Three rows of 110 are in sight, and the fourth comes where the first stood.
    list.ScrollPages(1);
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 330, 0.01f);
}

TEST_F(PointerTest, DragsAreHandedOn) {
    ScrollView& list = SpawnList(10);
    const DragSpy& outer = m_Canvas.Add<DragSpy>();
    // The list leaves a mostly sideways drag to the next handler above it.
    m_Finger.Drag({300, 640}, {400, 650}, 1);
    EXPECT_EQ(outer.log, "begin0 drag end ");
    EXPECT_EQ(Scrolled(), 0);

    DragSpy& row = Node("row").Add<DragSpy>();
    row.heir = &list.GetObject();
    // Without its heir the row would keep this drag for itself and the list would stand still.
    m_Finger.Drag(row, ScreenSpot(row) + Vec2(0, 200));
    EXPECT_EQ(row.log, "begin0 ");
    EXPECT_GT(Scrolled(), 150);
}

TEST_F(PointerTest, ASliderReportsEachChangeOnce) {
    Slider& slider = *Spawn(R"(<Object size="400 60"><HitArea/><Slider value="0.5"/>
        <Object name="fill" anchor="stretch"/><Object name="knob"/></Object>)",
                            &m_Canvas)
                          .Get<Slider>();
    std::vector<float> values;
    slider.onValueChanged.Add(slider, [&](float value) { values.push_back(std::round(value * 100)); });
    // The slider spans 160 to 560, so 260 means (260 - 160) / 400 = 0.25: a fill of 100 and a knob
    // 100 left of the centre.
    m_Finger.Tap({260, 640});
    EXPECT_NEAR(Node("fill").Size().x, 100, 0.01f);
    EXPECT_NEAR(Node("knob").Position().x, -100, 0.01f);
    m_Finger.Drag({460, 640}, {700, 640}, 2);
    // The press at 460 gives 75. The drag then runs past the right end at 560, where the value
    // stays at 100 and is reported once.
    EXPECT_EQ(values, (std::vector<float>{25, 75, 100}));
}

}  // namespace
}  // namespace loam
