// Tabs, of which a group keeps exactly one selected. An accepted tap takes the selection from the old tab at once and
// gives it to the new one after its blink, even when that is locked or hidden in between.
#pragma once

#include "framework/ui/UISoundButton.h"

namespace loam {

class UITabGroup;

// The selected look is the button's pressed sprite.
class UITabButton : public WithSubCaption<UIButton> {
public:
    bool IsSelected() const { return m_IsSelected; }
    UITabGroup* TabGroup() const;

    // Only the looks; the group makes a selection.
    virtual void Select(bool isSelectAction);
    virtual void Deselect();

    bool CanReaction() const override { return !m_IsSelected && UIButton::CanReaction(); }
    void OnPointerClick(PointerEvent& event) override;

    Event<UIReactor&> onSelect;

    LOAM_FIELDS(WithSubCaption, m_IsSelected, m_NormalColor, m_NormalButton, m_SelectedColor, m_SoundClick,
                m_SoundFocus)

protected:
    void Enabled() override;
    void ActionClickEvent() override;
    void ChangeFocus(bool isFocused) override;
    void ChangeButtonDown() override {}
    void ChangeButtonUp() override {}
    virtual void OnBlink(float /*t*/) {}
    virtual void OnSelectStart() {}

private:
    Routine WaitForSelect();
    void ShowSelected(bool isSelected);

    bool m_IsSelected = false;
    Color m_NormalColor, m_SelectedColor;
    const Sprite* m_NormalButton = nullptr;
    AppRes::Sound m_SoundClick = AppRes::Sound::Select;
    AppRes::Sound m_SoundFocus = AppRes::Sound::Focus;
    RoutineHandle m_Selecting;
};

class NoticeTabButton : public WithNotice<UITabButton> {};

// Without an authored list, its tabs are those below its object.
class UITabGroup : public UIReactionController {
public:
    static constexpr int UnSelectedTabIndex = -1;

    const std::vector<Handle<UITabButton>>& TabButtons() const;
    int SelectedTabIndex() const { return m_SelectedTabIndex; }
    // False for an index out of range, and for a tab action on the selected tab.
    bool SelectTab(int index, bool isTabAction);
    bool SelectTab(const UITabButton* tab) { return SelectTab(IndexOf(tab), true); }
    void UnSelectTabs();

    void SetLockTabButtons(bool isLock);
    // Locks every other tab. Null, and nothing happens, for an index out of range.
    UITabButton* UnlockTargetButton(int index);

    // The tabs keep their own flags, but none can react through a locked group.
    // NOLINTBEGIN(bugprone-parent-virtual-call)
    void Lock() override { UIReactor::Lock(); }
    void Unlock() override { UIReactor::Unlock(); }
    // NOLINTEND(bugprone-parent-virtual-call)
    bool SetReaction(UIReactor& reactor) override;

    Event<UITabGroup&, int> onSelect;

    LOAM_FIELDS(UIReactionController, m_TabButtons)

protected:
    void Started() override;
    bool Serves(const Component& control) const override { return dynamic_cast<const UITabButton*>(&control); }

private:
    void Initialize();
    void Take(int index, bool isTabAction);
    int IndexOf(const UIReactor* tab) const;
    UITabButton* TabAt(int index) const;

    mutable std::vector<Handle<UITabButton>> m_TabButtons;
    int m_SelectedTabIndex = UnSelectedTabIndex;
    bool m_IsInitialized = false;
};

}  // namespace loam
