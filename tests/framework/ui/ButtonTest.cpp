/*
 * Drives buttons, a switch and a tab bar with a simulated pointer and compares the notes that
 * their handlers leave in m_Log. A click is delivered only after the button's blink. m_Finger.Tap
 * returns while that blink still runs, whereas the fixture's Tap also waits for it to end, so
 * tests use the former when something has to happen in between.
 */
#include "ToolkitTest.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UITabGroup.h"
#include "framework/ui/UIToggleButton.h"

namespace loam {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ButtonTest : public ToolkitTest<> {
protected:
    ButtonTest() { m_Button.onClick.Add(m_View, Note("click")); }

    std::string Face() { return m_Button.GetObject().Get<Image>()->GetSprite()->name; }

    // Member initialisers run before the constructor's body, so the button exists when the handler
    // is added there.
    UIButton& m_Button = Add<UIButton>(R"(<Object use="Layouts/Kit/IconButton"/>)");
};

TEST_F(ButtonTest, SinksAndThenClicksAfterItsBlinkWhileOthersAreRefused) {
    auto& other = Add<UIButton>(R"(<Object use="Layouts/Kit/Button" pos="0 200"/>)");
    auto& area = Add<UIClickablePanel>(R"(<Object size="99 99" pos="0 -200"><HitArea/><UIClickablePanel/></Object>)");
    other.onClick.Add(m_View, Note("other"));
    area.onClick.Add(m_View, Note("area"));
    LogSounds();
    const float rest = m_Button.Surface()->Position().y;

    m_Finger.Down(m_Button);
    EXPECT_EQ(Face(), "ui/button_square_blue_down");
    EXPECT_EQ(m_Button.Surface()->Position().y, rest - 6);
    m_Finger.Up();
    EXPECT_EQ(Face(), "ui/button_square_blue");
    // Both taps fall within the first button's blink and are refused, which is why only one sound
    // is logged and neither handler runs.
    m_Finger.Tap(area);
    m_Finger.Tap(other);
    EXPECT_THAT(TakeLog(), ElementsAre("se_decide"));
    Settle();
    Tap(area);
    EXPECT_THAT(TakeLog(), ElementsAre("click", "area"));
    EXPECT_EQ(m_Button.GetObject().LocalScale(), Vec3(1));
}

TEST_F(ButtonTest, ADisabledButtonLooksSoAsAWholeAndIgnoresTaps) {
    m_Button.SetInteractable(false);
    Tap(m_Button);
    EXPECT_THAT(m_Log, IsEmpty());
    // The icon shows the disabled state through its own material, the surface through the alpha of
    // its group.
    EXPECT_EQ(m_Button.Icon()->GetMaterial().GetFloat("_Enable"), 0);
    EXPECT_LT(m_Button.Surface()->Get<AlphaGroup>()->Alpha(), 1);

    m_Button.SetInteractable(true);
    m_Button.SetCloseFunction(true);
    Tap(m_Button);
    EXPECT_THAT(m_Log, ElementsAre("click"));
    EXPECT_EQ(m_Button.Icon()->GetMaterial().GetFloat("_Enable"), 1);
    EXPECT_EQ(m_Button.TargetGraphic()->GetMaterial().GetFloat("_Close"), 1);
}

TEST_F(ButtonTest, AHoldRepeatsWithAGrowingStepUntilTheRelease) {
    std::vector<float> steps;
    m_Button.onKeepDown.Add(m_View, Note("hold"));
    m_Button.onKeepDownInterval.Add(m_View, [&](UIReactor&, float step) { steps.push_back(step); });
    m_Finger.Down(m_Button);
    // Held for 0.9 seconds the button is still silent. The hold is reported later, and just once
    // in the 6.4 seconds of the whole press.
    RunFor(0.9f);
    EXPECT_THAT(m_Log, IsEmpty());
    RunFor(5.5f);
    m_Finger.Up();
    const size_t count = steps.size();
    Settle();
    EXPECT_THAT(m_Log, ElementsAre("hold", "click"));
    // The count was taken at the release, so an equal count after settling shows that the repeats
    // stopped there.
    ASSERT_EQ(steps.size(), count);
    // The step stays at 1 for about 47 repeats before it grows, and has reached 10 by the release.
    // The tolerance allows for the timing of frames.
    EXPECT_NEAR(std::ranges::count(steps, 1.f), 47, 5);
    EXPECT_EQ(steps.back(), 10);
}

TEST_F(ButtonTest, APressThatSlidOntoItEndsWithTheRelease) {
    TestPointer mouse([this] { Step(); }, MouseLeft);
    // The press begins on empty ground. Sliding onto the button holds it down, but the release
    // there is no click.
    mouse.Down(Vec2(10, 10));
    mouse.MoveTo(m_Button);
    EXPECT_TRUE(m_Button.IsKeepDown());
    mouse.Up();
    Settle();
    EXPECT_FALSE(m_Button.IsKeepDown());
    EXPECT_EQ(Face(), "ui/button_square_blue");
    EXPECT_THAT(m_Log, IsEmpty());
}

TEST_F(ButtonTest, LockingOrHidingEndsAHoldAndABlink) {
    m_Button.onKeepDown.Add(m_View, Note("hold"));
    // Each entry switches its interruption on with true and takes it back with false, so the loop
    // can treat locking and hiding alike.
    const std::function<void(bool)> interruptions[] = {[&](bool isOn) { isOn ? m_View.Lock() : m_View.Unlock(); },
                                                       [&](bool isOn) { m_Button.SetVisible(!isOn); }};
    for (const auto& interrupt : interruptions) {
        m_Finger.Down(m_Button);
        interrupt(true);
        EXPECT_FALSE(m_Button.IsKeepDown());
        RunFor(1.5f);
        m_Finger.Up();
        interrupt(false);

        m_Finger.Tap(m_Button);
        // A scale other than 1 proves that the blink is under way. Without it the interruption
        // below would have nothing to cut short.
        ASSERT_NE(m_Button.GetObject().LocalScale(), Vec3(1));
        interrupt(true);
        // No frame passes between the two calls, so the scale has to be restored by the
        // interruption itself. The pending click is dropped with the blink.
        interrupt(false);
        EXPECT_EQ(m_Button.GetObject().LocalScale(), Vec3(1));
        EXPECT_TRUE(m_Button.CanReaction());
        Settle();
        EXPECT_THAT(m_Log, IsEmpty());
    }
}

TEST_F(ButtonTest, AHandlerMayDestroyItsButton) {
    m_Button.onClick.Add(m_View, [&] { m_Button.GetObject().Destroy(); });
    Tap(m_Button);
    // The controller is shared by the view's controls. If the destroyed button kept its claim, the
    // others would stay refused.
    EXPECT_TRUE(m_View.ReactionController()->CanReaction());
}

TEST_F(ButtonTest, AKeepdownButtonFillsItsGaugeWhileHeld) {
    auto& button = Add<KeepdownButton>(R"(
        <Object use="Layouts/Kit/Button" pos="0 200">
          <KeepdownButton replaces="UISoundButton"/>
          <Object name="pnlKeepdownGauge"><Image/><FillGaugePanel imgFillGauge="."/></Object>
        </Object>)");
    const auto& gauge = Part<FillGaugePanel>("pnlKeepdownGauge");
    EXPECT_FALSE(gauge.IsVisible());
    m_Finger.Down(button);
    RunFor(0.5f);
    EXPECT_TRUE(gauge.IsVisible());
    // Half a second fills half the gauge. After 2.2 seconds in all it is hidden again, although
    // the finger is still down.
    EXPECT_NEAR(gauge.FillAmount(), 0.5f, 0.06f);
    RunFor(1.7f);
    EXPECT_FALSE(gauge.IsVisible());
}

TEST_F(ButtonTest, ASwitchFlipsBeforeItsClickAndSlides) {
    auto& toggle = Add<UIToggleButton>(R"(<Object use="Layouts/Kit/Switch" pos="0 200"/>)");
    const Object& knob = *toggle.GetObject().Find("toggleSwitch");
    toggle.onClick.Add(m_View, [&] { m_Log.push_back(toggle.IsOn() ? "on" : "off"); });
    m_Finger.Tap(toggle);
    // The knob rests at 28 when on and at -28 when off. Right after the tap it is still on its
    // way, while SetOn below moves it at once and raises no click.
    EXPECT_GT(knob.LocalPosition().x, -27);
    Settle();
    EXPECT_NEAR(knob.LocalPosition().x, -28, 0.01f);
    toggle.SetOn(true);
    EXPECT_NEAR(knob.LocalPosition().x, 28, 0.01f);
    EXPECT_THAT(m_Log, ElementsAre("off"));
}

class TabTest : public ToolkitTest<> {
protected:
    TabTest() {
        m_Group.onSelect.Add(m_View, [this](UITabGroup&, int index) { m_Log.push_back(std::to_string(index)); });
    }

    UITabButton& Tab(int index) { return *m_Group.TabButtons().at(index); }
    // Gives one mark for each tab in order, x for a selected one, so that a single comparison also
    // catches two selected at once.
    std::string Selection() {
        std::string marks;
        for (const UITabButton* tab : m_Group.TabButtons()) marks += tab->IsSelected() ? 'x' : '-';
        return marks;
    }

    // Two tabs claim to be selected, and the first of them, index 1, wins. The plain button at the
    // end is not counted as a tab.
    UITabGroup& m_Group = Add<UITabGroup>(R"(
        <Object use="Layouts/Kit/TabBar">
          <Object use="Layouts/Kit/Tab"/>
          <Object use="Layouts/Kit/Tab"><NoticeTabButton isSelected="true"/></Object>
          <Object use="Layouts/Kit/Tab"><NoticeTabButton isSelected="true"/></Object>
          <Object name="extra" use="Layouts/Kit/Button"/>
        </Object>)");
};

TEST_F(TabTest, KeepsOneTabSelected) {
    EXPECT_EQ(Selection(), "-x-");
    Tap(Tab(1));
    Tap(Part<UIButton>("extra"));
    EXPECT_EQ(Selection(), "-x-");

    m_Finger.Tap(Tab(2));
    // During the blink the old tab is already released and the new one not yet marked, though the
    // index is already 2.
    EXPECT_EQ(Selection(), "---");
    EXPECT_EQ(m_Group.SelectedTabIndex(), 2);
    EXPECT_FALSE(Part<UIButton>("extra").CanReaction());
    Tap(Tab(0));
    EXPECT_EQ(Selection(), "--x");

    EXPECT_FALSE(m_Group.SelectTab(-1, false));
    EXPECT_FALSE(m_Group.SelectTab(3, false));
    // For the tab already selected, true makes the call refuse, while false selects it again and
    // notifies, which is the second 2 in the log.
    EXPECT_FALSE(m_Group.SelectTab(2, true));
    EXPECT_TRUE(m_Group.SelectTab(2, false));
    EXPECT_EQ(Selection(), "--x");
    EXPECT_THAT(m_Log, ElementsAre("2", "2"));
}

TEST_F(TabTest, AnAcceptedTapSelectsWhateverHappensNext) {
    m_Finger.Tap(Tab(0));
    m_View.Lock();
    // Unlike a plain button's click, a selection already accepted survives both the lock here and
    // the hiding below.
    Settle();
    Tap(Tab(1));
    EXPECT_EQ(Selection(), "x--");
    m_View.Unlock();

    m_Finger.Tap(Tab(2));
    m_Group.SetVisible(false);
    Settle();
    m_Group.SetVisible(true);
    EXPECT_EQ(Selection(), "--x");

    // From here just tab 1 reacts, so the tap on tab 0 leaves no note.
    m_Group.UnlockTargetButton(1);
    Tap(Tab(0));
    Tap(Tab(1));
    EXPECT_THAT(m_Log, ElementsAre("0", "2", "1"));
}

}  // namespace
}  // namespace loam
