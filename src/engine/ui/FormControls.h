// The check box, the drop-down list and the input field. Each raises onValueChanged whenever its value changes, by hand
// or by code. Disabling one closes its list or ends its editing.
#pragma once

#include <string>
#include <vector>

#include "engine/text/Label.h"
#include "engine/ui/Pointer.h"

namespace loam {

class CheckBox : public Component, public PressHandler {
public:
    bool IsOn() const { return m_IsOn; }
    void SetOn(bool isOn);

    void OnPointerClick(PointerEvent&) override { SetOn(!m_IsOn); }

    Event<bool> onValueChanged;

    LOAM_FIELDS(Component, m_Mark, m_IsOn)

protected:
    void Enabled() override { SetOn(m_IsOn); }

private:
    // Active while the box is on.
    Handle<Object> m_Mark;
    bool m_IsOn = false;
};

// A tap opens the list. A choice, or a press anywhere else, closes it.
class DropDown : public Component, public PressHandler {
public:
    void SetOptions(std::vector<std::string> options);
    // The index of the chosen option. One out of range is clamped.
    int Value() const { return m_Value; }
    void SetValue(int value);
    bool IsOpen() const { return !m_Items.empty(); }

    void OnPointerClick(PointerEvent&) override { IsOpen() ? Close() : Open(); }

    Event<int> onValueChanged;

    LOAM_FIELDS(Component, m_Caption, m_List, m_Item, m_Value)

protected:
    void Enabled() override { SetValue(m_Value); }
    void Tick() override;
    void Disabled() override { Close(); }

private:
    void Open();
    void Close();

    Handle<Label> m_Caption;
    // The list lies below this object and is authored inactive. So is the item in it, which holds a label.
    Handle<Object> m_List;
    Handle<CheckBox> m_Item;
    int m_Value = 0;

    std::vector<std::string> m_Options;
    std::vector<Handle<Object>> m_Items;
};

// One line of text, edited at its end. A tap begins the editing; the enter key, or a press anywhere else, ends it.
class InputField : public Component, public PressHandler {
public:
    const std::string& Text() const { return m_Text; }
    // Cuts it to the limit.
    void SetText(std::string_view text);
    bool IsEditing() const { return m_IsEditing; }

    void OnPointerClick(PointerEvent&) override;

    Event<const std::string&> onValueChanged, onEndEdit;

    LOAM_FIELDS(Component, m_Label, m_Text, m_CharacterLimit)

protected:
    void Enabled() override { ShowText(); }
    void Tick() override;
    void Disabled() override { EndEdit(); }

private:
    void Type(std::string_view typed);
    void EndEdit();
    void ShowText();

    Handle<Label> m_Label;
    std::string m_Text;
    // In code points; 0 sets none.
    int m_CharacterLimit = 0;
    bool m_IsEditing = false;
};

}  // namespace loam
