/*
 * Checks the life of a view from show to hide: its transitions, its locks, the order of its
 * callbacks and the way a modal popup locks and releases its parent. The tests start a show or
 * hide, then either settle or step a few frames so that the next call lands in the middle of a
 * transition. Words collected in m_Log prove which callbacks ran, how often and in what order.
 */
#include "ToolkitTest.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UISoundButton.h"

namespace loam {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ViewTest : public ToolkitTest<> {
protected:
    UIBasePopup& NewPopup() { return Add<UIBasePopup>(R"(<Object use="Layouts/Kit/Popup"><UIBasePopup/></Object>)"); }

    // Created after the base fixture's members, which it needs, and before anything a test adds,
    // so later views start above it among the siblings.
    UIBasePopup& m_Popup = NewPopup();
};

TEST_F(ViewTest, APopupMovesWhilePausedAndTakesTapsOnlyAtRest) {
    // With game time stopped the transitions must still finish, so they cannot depend on scaled
    // time.
    Time::SetScale(0);
    auto& close = Part<UIButton>("btnClose");
    close.onClick.Add(m_View, Note("click"));
    m_Popup.onShowedPopup.Add(m_View, Note("shown"));

    m_Popup.ShowModal(&m_View, Note("closed"));
    EXPECT_FLOAT_EQ(m_Popup.GetObject().LocalScale().x, 1.1f);
    EXPECT_LT(m_Popup.CanvasGroup()->Alpha(), 0.1f);
    // This tap lands during the move in and is dropped; the settling inside Tap then brings the
    // popup to rest, hence "shown" without "click".
    Tap(close);
    EXPECT_THAT(TakeLog(), ElementsAre("shown"));
    EXPECT_EQ(m_Popup.GetObject().LocalScale(), Vec3(1));
    EXPECT_EQ(m_Popup.CanvasGroup()->Alpha(), 1);
    Tap(close);
    EXPECT_THAT(TakeLog(), ElementsAre("click"));

    m_Popup.Hide(Note("hidden"));
    EXPECT_TRUE(m_View.IsLocked());
    Tap(close);
    // The callback given to ShowModal runs before the one given to Hide, and the tap during the
    // move out adds no click.
    EXPECT_THAT(TakeLog(), ElementsAre("closed", "hidden"));
    EXPECT_FLOAT_EQ(m_Popup.GetObject().LocalScale().x, 0.88f);
    EXPECT_FALSE(m_View.IsLocked());
    EXPECT_FALSE(m_Popup.IsVisible());
}

TEST_F(ViewTest, ReportsOrderAndFocus) {
    UIBasePopup& other = NewPopup();
    UIView::onChangeSibiling().Add(m_View, Note("order"));
    UIView::onChangeViewFocus().Add(m_View, [&](UIView* focused, UIView* previous) {
        EXPECT_EQ(previous, focused == &m_View ? static_cast<UIView*>(&m_Popup) : &m_View);
        m_Log.push_back(focused == &m_View ? "view" : "popup");
    });
    m_Popup.ShowModal(&m_View, Note("closed"));
    // The other popup was added later and so started above; showing has to bring this one in front
    // of it.
    EXPECT_GT(m_Popup.GetObject().SiblingIndex(), other.GetObject().SiblingIndex());
    m_Popup.HideQuick();
    // The second hide finds the popup already hidden and must report nothing more.
    m_Popup.HideQuick();
    EXPECT_THAT(m_Log, ElementsAre("order", "popup", "order", "view", "closed"));
    EXPECT_EQ(m_Popup.GetObject().SiblingIndex(), 0);
}

TEST_F(ViewTest, ACloseCallbackThatShowsTheViewAgainRunsOnce) {
    m_Popup.ShowModal(&m_View, [&] {
        m_Log.push_back("first");
        // The close callback has to be released before it runs, or this nested show could be
        // undone or trigger it again. The parent must end up locked for the new showing.
        m_Popup.ShowModal(&m_View, Note("second"));
    });
    Settle();
    m_Popup.Hide();
    Settle();
    EXPECT_THAT(TakeLog(), ElementsAre("first"));
    EXPECT_TRUE(m_Popup.IsVisible());
    EXPECT_FALSE(m_Popup.IsLocked());
    EXPECT_TRUE(m_View.IsLocked());
}

TEST_F(ViewTest, ShowingDuringTheHideFinishesThatFirst) {
    UIBasePopup& second = NewPopup();
    second.Show();
    m_Popup.ShowModal(&m_View, Note("old"));
    Settle();
    m_Popup.Hide();
    // Three frames leave the hide unfinished. The next show must first complete it, calling "old"
    // and unlocking the first parent, before locking the second.
    Step(3);
    m_Popup.ShowModal(&second, Note("new"));
    Settle();
    EXPECT_THAT(m_Log, ElementsAre("old"));
    EXPECT_TRUE(m_Popup.IsVisible());
    EXPECT_FALSE(m_View.IsLocked());
    EXPECT_TRUE(second.IsLocked());
}

TEST_F(ViewTest, AHideStopsTheShow) {
    m_Popup.onShowedPopup.Add(m_View, Note("shown"));
    m_Popup.Show();
    Step(8);
    m_Popup.Hide();
    Settle();
    // Interrupting the show cancels its completion: "shown" is never reported, and the popup stays
    // locked once hidden.
    EXPECT_THAT(m_Log, IsEmpty());
    EXPECT_TRUE(m_Popup.IsLocked());
}

TEST_F(ViewTest, AViewStaysLockedUnderAChildThatOpenedDuringItsShow) {
    UIBasePopup& child = NewPopup();
    m_Popup.Show();
    // The child opens while its parent is still moving in, so the end of the parent's show must
    // not remove the lock the child needs.
    child.ShowModal(&m_Popup);
    Settle();
    EXPECT_TRUE(m_Popup.IsLocked());
    child.Hide();
    Settle();
    EXPECT_FALSE(m_Popup.IsLocked());
}

TEST_F(ViewTest, TransitionsOfNoLengthEndInsideTheCall) {
    auto& view =
        Add<UIView>(R"(<Object active="false"><UIView waitShowTransition="0" waitHideTransition="0"/></Object>)");
    view.Show(Note("closed"));
    EXPECT_FALSE(view.IsLocked());
    view.Hide(Note("hidden"));
    // No frame passes between the calls and this check, so both callbacks must have run
    // synchronously.
    EXPECT_THAT(m_Log, ElementsAre("closed", "hidden"));
}

TEST_F(ViewTest, LocksAreFlagsThatReachEveryLivingControl) {
    auto& button = Add<UIButton>(R"(<Object use="Layouts/Kit/Button" pos="0 300"/>)");
    auto& slider = Add<UISlider>(R"(<Object use="Layouts/Kit/Slider"/>)");
    auto& list = Add<UIScrollRect>(R"(<Object use="Layouts/Kit/ScrollList" anchor="bottom" size="300 300"/>)");
    // Controls destroyed before the lock must not trip Lock or Unlock, which still have to reach
    // the others.
    Add(R"(<Object use="Layouts/Kit/Slider"/>)").Destroy();
    Add(R"(<Object use="Layouts/Kit/Button"/>)").Destroy();
    button.onClick.Add(m_View, Note("click"));
    Step();

    m_View.Lock();
    // Locking twice and unlocking once below must leave the view open, since locks are not
    // counted.
    m_View.Lock();
    Tap(button);
    m_Finger.Drag(slider, Vec2(700, 640));
    EXPECT_THAT(m_Log, IsEmpty());
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_FALSE(list.IsEnabled() || list.VerticalBar()->IsEnabled());

    // Copied while locked, so Unlock has to reach a control that was not there when Lock ran. The
    // copy covers the original, and its tap logs "copy" alone.
    UIButton& copy = CreateFromTemplate(button);
    copy.onClick.Add(m_View, Note("copy"));
    m_View.Unlock();
    Tap(copy);
    m_Finger.Drag(slider, Vec2(700, 640));
    EXPECT_THAT(m_Log, ElementsAre("copy"));
    EXPECT_EQ(slider.Value(), 1);
    EXPECT_TRUE(list.IsEnabled() && list.VerticalBar()->IsEnabled());
}

TEST_F(ViewTest, APopupPanelIsUnlockedAfterEitherTransition) {
    auto& panel = Add<UIPopupPanel>(R"(<Object active="false"><AlphaGroup/><UIPopupPanel/></Object>)");
    panel.Show();
    panel.Hide();
    Step(3);
    // Showing again in mid-hide must end fully opaque and unlocked, with nothing left over from
    // the interrupted hide.
    panel.Show();
    EXPECT_TRUE(panel.IsLocked());
    Settle();
    EXPECT_TRUE(panel.IsVisible() && !panel.IsLocked() && panel.Alpha() == 1);
    panel.Hide();
    Settle();
    // Unlike a popup, which stays locked after hiding, the panel ends unlocked here too.
    EXPECT_FALSE(panel.IsVisible() || panel.IsLocked());
}

}  // namespace
}  // namespace loam
