/*
 * Works a check box, a drop-down list and a text field by taps and typed text, and checks what
 * each reports to its handler. Locking the view is tried on all three: it stops the box from
 * flipping, closes the list and ends the edit.
 */
#include "ToolkitTest.h"
#include "engine/input/Typing.h"
#include "framework/ui/UIFormControls.h"

namespace loam {
namespace {

using testing::ElementsAre;

class FormControlsTest : public ToolkitTest<> {
protected:
    const Vec2 m_Elsewhere{8, 8};
};

TEST_F(FormControlsTest, ACheckBoxFlipsUnlessItsViewIsLocked) {
    auto& box = Add<UIToggle>(R"(<Object size="80 80"><Image takesHits="true"/><UIToggle mark="mark"/>
        <Object name="mark"/></Object>)");
    box.onValueChanged.Add(m_View, Note("change"));
    const Object& mark = *box.GetObject().Find("mark");
    EXPECT_FALSE(mark.IsActive());
    Tap(box);
    m_View.Lock();
    Tap(box);
    EXPECT_TRUE(box.IsOn() && mark.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("change"));
}

TEST_F(FormControlsTest, ADropDownClosesOnAChoiceAPressElsewhereOrALock) {
    auto& list = Add<UIDropDown>(R"(<Object size="300 80">
        <Image takesHits="true"/><UIDropDown caption="caption" list="list" item="item"/>
        <Object name="caption"><Label/></Object>
        <Object name="list" pos="0 -200" size="300 240" active="false">
          <ColumnLayout/>
          <Object name="item" size="300 80" active="false">
            <Image takesHits="true"/><CheckBox/><Object><Label/></Object>
          </Object>
        </Object></Object>)");
    list.SetOptions({"hoe", "rake", "spade"});
    list.onValueChanged.Add(m_View, Note("change"));
    Tap(list);
    // The rows are collected while the list is open. The last one belongs to spade, option 2
    // counted from zero.
    const auto items = list.GetObject().GetAllInChildren<CheckBox>();
    Tap(*items.back());
    EXPECT_EQ(list.Value(), 2);
    EXPECT_EQ(Part<Label>("caption").Text(), "spade");
    EXPECT_FALSE(list.IsOpen());

    Tap(list);
    Tap(m_Elsewhere);
    EXPECT_FALSE(list.IsOpen());
    Tap(list);
    ASSERT_TRUE(list.IsOpen());
    m_View.Lock();
    EXPECT_FALSE(list.IsOpen());
    // The list was opened three times, but only the choice counts as a change.
    EXPECT_THAT(m_Log, ElementsAre("change"));
}

TEST_F(FormControlsTest, AFieldTakesCodePointsOnlyWhileItIsEdited) {
    auto& field = Add<UIInputField>(R"(<Object size="300 80"><Image takesHits="true"/>
        <UIInputField label="text" characterLimit="4"/><Object name="text"><Label/></Object></Object>)");
    field.onEndEdit.Add(m_View, [&](const std::string& text) { m_Log.push_back(text); });
    const auto type = [](auto... texts) { (Typing::OnText()(texts), ...); };
    type("unheard");
    Tap(field);
    // Backspace on an empty field does nothing. Then <b> takes three of the four places, so only 庭
    // still fits, and the next Backspace removes it. Enter ends the edit with <b>, and the x goes
    // nowhere.
    type(Typing::Backspace, "<b>", "庭師", Typing::Backspace, Typing::Enter, "x");
    // Three characters are shown, so the typed tag is displayed as text and not taken as markup.
    EXPECT_EQ(Part<Label>("text").CharacterCount(), 3);
    Tap(field);
    type("庭");
    Tap(m_Elsewhere);
    Tap(field);
    m_View.Lock();
    // The entries come from Enter, the tap elsewhere and the lock. The last edit changed nothing
    // and is reported all the same.
    EXPECT_THAT(m_Log, ElementsAre("<b>", "<b>庭", "<b>庭"));
    EXPECT_FALSE(Typing::OnText());
}

}  // namespace
}  // namespace loam
