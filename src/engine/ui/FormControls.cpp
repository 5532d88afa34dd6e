/*
 * Holds the values of the form controls and keeps what they show in step. Changes by tap, typing
 * or code all pass through SetOn, SetValue or SetText, which store the value and refresh the
 * display before raising onValueChanged, and raise it only for a real difference. The drop-down
 * and the input field also look at each tick for a press outside themselves, which closes the list
 * or ends the editing.
 */
#include "engine/ui/FormControls.h"

#include "engine/core/Strings.h"
#include "engine/input/Typing.h"
#include "engine/text/Utf8.h"

namespace loam {

LOAM_REGISTER(CheckBox);
LOAM_REGISTER(DropDown);
LOAM_REGISTER(InputField);

namespace {

// Only the first hit counts, so a press on something that covers the control is outside. The
// drop-down's list lies below its object, so a press on an item is inside.
bool IsPressedOutside(const Object& control) {
    if (Input::Touches().empty() && !Input::IsMouseDown()) return false;
    const auto hits = Pointers::HitsAt(Input::PointerPosition());
    return hits.empty() || !hits.front()->IsWithin(control);
}

}  // namespace

void CheckBox::SetOn(bool isOn) {
    // Set even when the value stays the same, because Enabled relies on this call to bring the
    // mark in line.
    if (m_Mark) m_Mark->SetActive(isOn);
    if (std::exchange(m_IsOn, isOn) != isOn) onValueChanged(isOn);
}

void DropDown::SetOptions(std::vector<std::string> options) {
    // Open items carry indices into the old options, so they must go first.
    Close();
    m_Options = std::move(options);
    // With no options SetValue returns at once and would leave the old caption standing.
    if (m_Caption) m_Caption->SetText("");
    SetValue(m_Value);
}

void DropDown::SetValue(int value) {
    // The value is kept, so one that was set before the options arrive still applies then.
    if (m_Options.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
    if (m_Caption) m_Caption->SetText(m_Options[value]);
    if (std::exchange(m_Value, value) != value) onValueChanged(value);
}

void DropDown::Tick() {
    if (IsOpen() && IsPressedOutside(GetObject())) Close();
}

void DropDown::Open() {
    for (int index = 0; index < std::ssize(m_Options); ++index) {
        CheckBox& item = Clone(*m_Item, m_Item->GetObject().Parent());
        item.GetObject().SetActive(true);
        if (auto* label = item.GetObject().GetInChildren<Label>()) label->SetText(m_Options[index]);
        item.SetOn(index == m_Value);
        // Added after SetOn, or marking the current option would count as a choice. Tapping that
        // option switches its box off, which also lands here: the list closes and the value stays.
        item.onValueChanged.Add(*this, [this, index] {
            Close();
            SetValue(index);
        });
        m_Items.push_back(&item.GetObject());
    }
    // Without options there are no items, and the list stays hidden.
    m_List->SetActive(IsOpen());
}

void DropDown::Close() {
    for (Object* item : std::exchange(m_Items, {}))
        if (item) item->Destroy();
    if (m_List) m_List->SetActive(false);
}

void InputField::SetText(std::string_view text) {
    std::u32string characters = Utf8::Decode(text);
    // The cut comes before the comparison, so typing at the limit raises nothing.
    if (m_CharacterLimit > 0 && std::ssize(characters) > m_CharacterLimit) characters.resize(m_CharacterLimit);
    const std::string before = std::exchange(m_Text, Utf8::Encode(characters));
    ShowText();
    if (m_Text != before) onValueChanged(m_Text);
}

void InputField::OnPointerClick(PointerEvent&) {
    // A second tap must not add the listener again.
    if (std::exchange(m_IsEditing, true)) return;
    Typing::OnText().Add(*this, [this](std::string_view typed) { Type(typed); });
    ShowText();
}

void InputField::Tick() {
    if (m_IsEditing && IsPressedOutside(GetObject())) EndEdit();
}

void InputField::Type(std::string_view typed) {
    if (typed == Typing::Enter) return EndEdit();
    if (typed != Typing::Backspace) return SetText(m_Text + std::string(typed));
    const std::u32string characters = Utf8::Decode(m_Text);
    // Drops a whole code point, not a byte, so the text stays valid UTF-8.
    if (!characters.empty()) SetText(Utf8::Encode(characters.substr(0, characters.size() - 1)));
}

void InputField::EndEdit() {
    // Enter, a press outside and Disabled all end here, and onEndEdit is raised once for each
    // editing.
    if (!std::exchange(m_IsEditing, false)) return;
    Typing::OnText().Remove(*this);
    ShowText();
    onEndEdit(m_Text);
}

void InputField::ShowText() {
    // What the player types must not act as markup.
    if (m_Label) m_Label->SetText(ReplaceAll(m_Text, "<", "‹") + (m_IsEditing ? "|" : ""));
}

}  // namespace loam
