/*
 * Moves the selection between tabs in two steps. When the group accepts a tapped tab, SetReaction
 * clears the old one; after the blink the tapped tab raises onClick and calls SelectTab, which
 * marks it and raises the group's onSelect. Code may also call SelectTab directly, without a
 * blink. Both ways find the tab to clear through m_LastReactor.
 */
#include "framework/ui/UITabGroup.h"

#include "framework/util/TimeEvent.h"

namespace loam {

LOAM_REGISTER(UITabButton);
LOAM_REGISTER(NoticeTabButton);
LOAM_REGISTER(UITabGroup);

UITabGroup* UITabButton::TabGroup() const {
    return dynamic_cast<UITabGroup*>(ReactionController());
}

void UITabButton::Select(bool isSelectAction) {
    ShowSelected(true);
    if (isSelectAction) onSelect(*this);
}

void UITabButton::Deselect() {
    ShowSelected(false);
}

void UITabButton::ShowSelected(bool isSelected) {
    BackupButtonUp();
    m_IsSelected = isSelected;
    ShowSprite(isSelected ? m_SpriteButtonDown : m_NormalButton);
    if (Graphic* graphic = TargetGraphic()) graphic->SetColor(isSelected ? m_SelectedColor : m_NormalColor);
    SinkSurface(isSelected);
}

void UITabButton::Enabled() {
    UIButton::Enabled();
    SinkSurface(m_IsSelected);
}

void UITabButton::OnPointerClick(PointerEvent&) {
    // A refused tap ends here, without a sound and without disturbing a blink that is running.
    if (!StartReaction()) return;
    AppRes::Play(m_SoundClick);
    m_Selecting.Stop();
    // Unlike a component's own routines, this one outlasts a deactivation.
    m_Selecting = StartRoutineOn(*this, WaitForSelect());
}

Routine UITabButton::WaitForSelect() {
    if (m_TimeBlink > 0) co_await TimeEvent::ToCountdownUnscale(m_TimeBlink, [this](float t) { OnBlink(t); });
    OnSelectStart();
    // The reaction is ended before onClick is raised, so its handlers don't run inside it.
    EndReaction();
    ChangeFocus(false);
    ActionClickEvent();
}

void UITabButton::ActionClickEvent() {
    onClick(*this);
    // A handler of onClick may have destroyed this tab, so that is checked before the group is
    // looked up.
    if (UITabGroup* group = IsDestroyed() ? nullptr : TabGroup()) group->SelectTab(this);
}

void UITabButton::ChangeFocus(bool isFocused) {
    UIButton::ChangeFocus(isFocused);
    if (isFocused) AppRes::Play(m_SoundFocus);
}

const std::vector<Handle<UITabButton>>& UITabGroup::TabButtons() const {
    // Filled on first use if no list was authored. Tabs below this object that answer to another
    // group are left out.
    if (m_TabButtons.empty())
        for (UITabButton* tab : GetObject().GetAllInChildren<UITabButton>())
            if (tab->TabGroup() == this) m_TabButtons.push_back(tab);
    return m_TabButtons;
}

void UITabGroup::Started() {
    Initialize();
    UIReactionController::Started();
}

void UITabGroup::Initialize() {
    // The flag is set before the work, so a handler that calls SelectTab from within Take doesn't
    // start this again.
    if (std::exchange(m_IsInitialized, true)) return;
    const auto& tabs = TabButtons();
    // The first tab authored as selected wins, or else the first that exists. With the flags off,
    // on, on, index 1 is taken and tabs 0 and 2 are deselected.
    auto first = std::ranges::find_if(tabs, [](const UITabButton* tab) { return tab && tab->IsSelected(); });
    if (first == tabs.end()) first = std::ranges::find_if(tabs, [](const UITabButton* tab) { return tab; });
    for (UITabButton* tab : tabs) {
        if (!tab) continue;
        if (tab->TabGroup() != this) tab->SetReactionController(this);
        // Reaching a tab that isn't null means that one of the searches found something, so
        // `first` can be dereferenced.
        if (tab != *first) tab->Deselect();
    }
    // Take is called directly because SelectTab would refuse a tab already flagged as selected.
    // The group's onSelect isn't raised for this first choice.
    if (first != tabs.end()) Take(static_cast<int>(first - tabs.begin()), true);
}

bool UITabGroup::SelectTab(int index, bool isTabAction) {
    Initialize();
    const UITabButton* tab = TabAt(index);
    if (!tab || (isTabAction && tab->IsSelected())) return false;
    // With no last reactor it is unknown which tab looks selected, so all are cleared.
    if (!m_LastReactor)
        UnSelectTabs();
    else if (auto* last = dynamic_cast<UITabButton*>(m_LastReactor.Get()))
        last->Deselect();
    Take(index, isTabAction);
    onSelect(*this, index);
    return true;
}

void UITabGroup::Take(int index, bool isTabAction) {
    UITabButton* tab = TabAt(index);
    tab->Select(isTabAction);
    m_LastReactor = tab;
    m_SelectedTabIndex = index;
}

void UITabGroup::UnSelectTabs() {
    for (UITabButton* tab : TabButtons())
        if (tab) tab->Deselect();
}

void UITabGroup::SetLockTabButtons(bool isLock) {
    for (UITabButton* tab : TabButtons())
        if (tab) isLock ? tab->Lock() : tab->Unlock();
}

UITabButton* UITabGroup::UnlockTargetButton(int index) {
    UITabButton* target = TabAt(index);
    if (!target) return nullptr;
    SetLockTabButtons(true);
    target->Unlock();
    return target;
}

bool UITabGroup::SetReaction(UIReactor& reactor) {
    // Looked up first, as the base call may replace m_LastReactor. If it refuses, the old tab
    // stays selected.
    UITabButton* old = TabAt(IndexOf(m_LastReactor));
    if (!UIReactionController::SetReaction(reactor)) return false;
    if (old) old->Deselect();
    // The index moves here, before the blink, while the tab's own flag is set later by Take.
    if (dynamic_cast<UITabButton*>(&reactor)) m_SelectedTabIndex = IndexOf(&reactor);
    return true;
}

int UITabGroup::IndexOf(const UIReactor* tab) const {
    const auto& tabs = TabButtons();
    const auto found = std::ranges::find_if(tabs, [&](const UITabButton* entry) { return entry == tab; });
    // The null check matters because a null tab would match an empty entry of the list.
    return tab && found != tabs.end() ? static_cast<int>(found - tabs.begin()) : UnSelectedTabIndex;
}

UITabButton* UITabGroup::TabAt(int index) const {
    // TabButtons() may fill the list, so it is called before m_TabButtons is indexed.
    return index >= 0 && index < std::ssize(TabButtons()) ? m_TabButtons[index].Get() : nullptr;
}

}  // namespace loam
