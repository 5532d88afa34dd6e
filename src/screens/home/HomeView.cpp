#include "screens/home/HomeView.h"

#include "database/player/DBTUser.h"
#include "framework/core/ResManager.h"
#include "framework/ui/UICaptionLabelPanel.h"
#include "screens/common/Lesson.h"
#include "screens/events/EventTalkPopup.h"
#include "screens/home/HomeTabGroup.h"
#include "screens/home/camp/CampTabPanel.h"
#include "screens/home/mission/MissionTabPanel.h"
#include "screens/home/shop/ShopTabPanel.h"
#include "screens/home/talent/TalentTabPanel.h"
#include "screens/title/TitlePanel.h"

namespace loam {
namespace {

using ArrowDir = TutoUIPoint::ArrowDir;

constexpr std::string_view KeyHomeIconLock = "homeico_lock";
constexpr std::string_view KeyHomeIcons[] = {"homeico_shop", "homeico_camp", "homeico_mission", "homeico_talent",
                                             "homeico_system"};

// The tab on which a lesson is given, or from which it is reached.
std::optional<HomeTabPage> TabOf(TutorialStep step) {
    using enum TutorialStep;
    switch (step) {
        case Introduction:
        case Mission_Tree:
        case Mission_Party:
        case Play_Condition:
        case Play_Victory: return HomeTabPage::Mission;
        case Camp: return HomeTabPage::Camp;
        case Shop: return HomeTabPage::Shop;
        case Talent: return HomeTabPage::Talent;
        default: return {};
    }
}

}  // namespace

LOAM_REGISTER(HomeView);

void HomeView::Describe(FieldList& fields) {
    UIBaseView::Describe(fields);
    LOAM_ADD_FIELDS(fields, btnShare, btnStartConfig, pnlGem, pnlGold, pnlTitle, tabHome, pnlLockPage, m_TabHandScale,
                    m_ShareHandScale);
    DescribePages(fields);
}

void HomeView::Created() {
    onChangeSibiling().Add(*this, [this] { OnChangeViewSibiling(); });
    onChangeViewFocus().Add(*this, std::bind_front(&HomeView::OnChangeViewFocus, this));
    btnShare->onClick.Add(*this, std::cref(onShare));
    btnStartConfig->onClick.Add(*this, std::cref(onShowConfig));
    tabHome->onSelect.Add(*this, [this](UITabGroup&, int index) { OnSelectTab(static_cast<TabPage>(index)); });
    SetupPageEvent();
}

void HomeView::OnChangeViewSibiling() {
    pnlGold->GetObject().BringToFront();
    pnlGem->GetObject().BringToFront();
    btnShare->GetObject().BringToFront();
}

// On a wide screen the side buttons of the Mission and Camp pages would stand beside the close button of a popup over
// the home, where their captions read as the popup's: they are put away while one is open, a popup over it too, and
// come back once the home has the focus again. A lesson's talk window leaves them, as its hand may point at them.
void HomeView::OnChangeViewFocus(UIView* view, UIView* other) {
    if (view != this && other != this) return;
    const bool isCovered =
        HasModalChild([](const UIView& child) { return !dynamic_cast<const EventTalkPopup*>(&child); });
    if (pnlMissionTab) pnlMissionTab->SetVisibleFeatures(!isCovered);
    if (pnlCampTab) pnlCampTab->SetVisibleFeatures(!isCovered);
}

void HomeView::OnChangeLanguage(AppRes::Language language) {
    for (int i = 0; i < CountTab; ++i)
        tabHome->TabButtons()[i]->SetCaption(AppRes::ToTextNoBreak(AppRes::Str::home_tab_shop, i));
    // The balances are written again with the new language's marks.
    SetGold(pnlGold->NowNumber());
    SetGem(pnlGem->NowNumber());
    SetPageLanguage(language);
}

void HomeView::PrepareHome(const DBTUser& user, bool isTabLock) {
    m_IsTutorialTabLock = isTabLock;
    m_IsLockTutorial = true;
    pnlTitle->Hide();
    for (UIAlphaPanel* page : pnlTabPages)
        if (page) page->Hide();

    m_SelectedPage = TabPage::Mission;
    tabHome->SelectTab(static_cast<int>(m_SelectedPage), false);
    SetUserInfo(user);
    for (int i = 0; i < CountTab; ++i) {
        if (auto* button = dynamic_cast<HomeTabButton*>(tabHome->TabButtons()[i].Get())) button->HideNoticeIcon();
        ShowTabFace(static_cast<TabPage>(i), isTabLock && m_TabTutoLocks[i]);
    }
    if (pnlMissionTab) pnlMissionTab->SetTutorialDisplay();
}

void HomeView::ShowStart(bool isFirstPlay, Action onComplete) {
    m_IsLockTutorial = false;
    if (!isFirstPlay) return onComplete();
    // The title lies over a home of which nothing else is seen or can be tapped, the header's buttons included.
    const auto setHomeVisible = [this](bool isVisible) {
        SetUIVisible(isVisible);
        btnShare->SetVisible(isVisible);
        btnStartConfig->SetVisible(isVisible);
    };
    setHomeVisible(false);
    pnlTitle->ShowTitle(Bind(*this, [setHomeVisible, onComplete] {
        setHomeVisible(true);
        if (onComplete) onComplete();
    }));
}

void HomeView::UnlockTab(TabPage tab) {
    if (std::exchange(m_TabTutoLocks[static_cast<int>(tab)], false)) ShowTabFace(tab, false);
}

void HomeView::ShowTabFace(TabPage tab, bool isLocked) {
    const int index = static_cast<int>(tab);
    UITabButton& button = *tabHome->TabButtons()[index];
    button.Icon()->SetSprite(ResManager::Instance().GetSysImage(isLocked ? KeyHomeIconLock : KeyHomeIcons[index]));
    button.SetCaption(isLocked ? AppRes::ToText(AppRes::Str::unknown)
                               : AppRes::ToTextNoBreak(AppRes::Str::home_tab_shop, index));
}

void HomeView::SetUIVisible(bool isVisible) {
    pnlGold->SetVisible(isVisible);
    pnlGem->SetVisible(isVisible);
    tabHome->SetVisible(isVisible);
    if (UIAlphaPanel* page = PageOf(m_SelectedPage)) page->SetVisible(isVisible);
}

void HomeView::SetUserInfo(const DBTUser& user) {
    SetGold(user.gold);
    SetGem(user.TotalGems());
}

void HomeView::SetGold(std::int64_t gold) {
    pnlGold->SetCountLabel(AppRes::ToText(AppRes::Str::format_number), gold);
    m_Gold = gold;
}

void HomeView::SetGem(std::int64_t gem) {
    m_Gems = gem;
    pnlGem->SetCountLabel(AppRes::ToText(AppRes::Str::format_number), gem);
}

UIAlphaPanel* HomeView::PageOf(TabPage tab) const {
    return m_IsTutorialTabLock && IsTabLocked(tab) ? pnlLockPage : pnlTabPages[static_cast<int>(tab)];
}

void HomeView::OnSelectTab(TabPage tab) {
    const TabPage previous = m_SelectedPage;
    onPreChangeTab(previous, tab);
    Lock();
    // A hand that a lesson left on the page goes with it; the new page points again where it has reason to.
    if (previous != tab && !TutorialManager::Instance().IsTutorialEnded()) TutorialManager::Instance().HidePointer();
    // Also after the tutorial, whose last lessons may have been given since the previous visit.
    if (tab == TabPage::Camp && pnlCampTab) pnlCampTab->SetTutorialDisplay();
    FadeTabPage(previous, tab, [this, previous, tab] {
        m_SelectedPage = tab;
        onChangeTab(previous, tab);
        // A greeting may have opened during the first fade. The lesson comes last, so that its lock holds.
        if (!HasModalChild()) Unlock();
        SetTutorialDisplay();
    });
}

void HomeView::FadeTabPage(TabPage from, TabPage to, Action onComplete) {
    const Handle<UIAlphaPanel> fromPage = PageOf(from), toPage = PageOf(to);
    if (fromPage == pnlLockPage && toPage == pnlLockPage && pnlLockPage->IsVisible()) return onComplete();

    m_SeqTab.Kill();
    m_SeqTab = Sequence(*this).Unscaled().AppendInterval(TimeFadeTab);
    if (toPage) {
        toPage->SetAlpha(0);
        toPage->Show();
        m_SeqTab.Insert(0, TweenAlpha(*toPage, 1, TimeFadeTab).SetEase(Ease::Linear));
    }
    if (fromPage && fromPage->IsVisible() && from != to) {
        m_SeqTab.Insert(0, TweenAlpha(*fromPage, 0, TimeFadeTab).SetEase(Ease::Linear));
        m_SeqTab.AppendCallback([fromPage] { fromPage->Hide(); });
    }
    m_SeqTab.OnComplete(std::move(onComplete));
}

void HomeView::SetTutorialDisplay() {
    if (!TutorialManager::Instance().IsTutorialEnded()) OnSwitchTab_Tuto(m_SelectedPage);
}

void HomeView::OnSwitchTab_Tuto(TabPage tab) {
    if (pnlTitle->IsVisible() || m_IsLockTutorial || IsLocked()) return;
    auto& tutorial = TutorialManager::Instance();
    const TutorialStep suggested = tutorial.GetSuggestStep();
    const std::optional<TabPage> dueAct = TabOfDueAct();

    if (tab == TabPage::Mission && pnlMissionTab) pnlMissionTab->SetTutorialDisplay();
    // The act's own hand comes back when the player returns, or when a popup over it closes before it is done.
    if (tab == TabPage::Camp && pnlCampTab) pnlCampTab->PointAtParty(m_Gold);
    if (tab == TabPage::Talent && dueAct == TabPage::Talent && pnlTalentTab) pnlTalentTab->PointAtNextTalent();
    const std::optional<TabPage> target = TabOfWayOn();
    if (tab == TabPage::Mission && target == TabPage::Mission && pnlMissionTab) pnlMissionTab->PointAtStart();
    if (target == TabPage::Mission && IsLull()) onLull();
    // A lesson on the shown tab takes the hand away, whichever tab is suggested.
    if (target && target != tab && !IsTabLocked(*target)) {
        // From above, just over the tab's top edge, and small enough to fit under the lowest controls of the pages:
        // from beside, the hand would lie over the neighbouring tab.
        Object& button = tabHome->TabButtons()[static_cast<int>(*target)]->GetObject();
        tutorial.ShowFollowPointer(button, ArrowDir::Down, TutorialManager::OffsetBeside(button, ArrowDir::Down), {},
                                   m_TabHandScale);
    }
    for (const TutorialStep lesson : {TutorialStep::Camp, TutorialStep::Shop, TutorialStep::Talent})
        if (TabOf(lesson) == tab && !IsTabLocked(tab))
            PlayPointedLesson(*this, lesson, [this, lesson] {
                if (lesson == TutorialStep::Camp && pnlCampTab) pnlCampTab->PointAtParty(m_Gold);
                if (lesson == TutorialStep::Shop && pnlShopTab) pnlShopTab->PointAtFreeDraw();
                if (lesson == TutorialStep::Talent && pnlTalentTab) pnlTalentTab->PointAtNextTalent();
            });
    // The farewell waits for the talent that the last lesson asks for, but only while the player stays on its page: one
    // who goes elsewhere without unlocking is not held from the end of the tutorial.
    if (suggested == TutorialStep::ShareApp && (dueAct != TabPage::Talent || tab != TabPage::Talent)) OnAnyTabEnter();
}

std::optional<HomeTabPage> HomeView::TabOfWayOn() const {
    const TutorialStep suggested = TutorialManager::Instance().GetSuggestStep();
    // The hand leads to the next lesson's tab once it is open, and otherwise back to an act that is still due.
    std::optional<TabPage> target = TabOf(suggested);
    if (!target || IsTabLocked(*target)) target = TabOfDueAct();
    // In a lull, while the next lesson waits for a tab that a further win opens, the way on is the next stage. The
    // farewell points elsewhere.
    if (!target && suggested != TutorialStep::ShareApp) target = TabPage::Mission;
    return target;
}

bool HomeView::IsLull() const {
    const TutorialStep suggested = TutorialManager::Instance().GetSuggestStep();
    const std::optional<TabPage> next = TabOf(suggested);
    return (!next || IsTabLocked(*next)) && !TabOfDueAct() && suggested != TutorialStep::ShareApp &&
           suggested != TutorialStep::None;
}

void HomeView::PointAtCloseOf(UIView& popup) {
    // Only a popup over the home itself: closing one over another popup would leave the player there, with no hand.
    if (popup.ParentView() != this || !popup.IsVisible() || TutorialManager::Instance().IsTutorialEnded()) return;
    // Until the tutorial ends the way on lies outside: a tab of the bar, or the farewell's share button in the header.
    Object* close = popup.GetObject().Find("btnClose");
    if (!close || !close->IsActiveInHierarchy()) return;
    // From below, as the close button stands at the popup's upper corner, and as small as the tabs' hand.
    TutorialManager::Instance().ShowFollowPointer(
        *close, ArrowDir::Up, TutorialManager::OffsetBeside(*close, ArrowDir::Up), {}, m_TabHandScale);
}

bool HomeView::IsLevelUpAskedFirst() const {
    return pnlCampTab && pnlCampTab->GuardToLevelUp(m_Gold);
}

std::optional<HomeTabPage> HomeView::TabOfDueAct() const {
    using enum TutorialStep;
    const TutorialManager& tutorial = TutorialManager::Instance();
    if (TutorialManagerExtension::CanDone(Camp_Party) || TutorialManagerExtension::CanDone(Camp_MemberChange) ||
        tutorial.IsActLeft(Camp_MemberChange) || (pnlCampTab && pnlCampTab->IsMergeLeft()))
        return TabPage::Camp;
    if (TutorialManagerExtension::IsDone(Talent) && pnlTalentTab && pnlTalentTab->IsFirstUnlockDue(m_Gems))
        return TabPage::Talent;
    return {};
}

void HomeView::OnAnyTabEnter() {
    auto& tutorial = TutorialManager::Instance();
    // From below, small enough for the room above the Talent page's Hero skills: from the left, the hand would lie over
    // the counters that stand beside it.
    Object& button = btnShare->GetObject();
    tutorial.ShowFollowPointer(button, ArrowDir::Up, TutorialManager::OffsetBeside(button, ArrowDir::Up), {},
                               m_ShareHandScale);
    PlayLesson(*this, TutorialStep::ShareApp, [&tutorial] { tutorial.HidePointer(); });
}

}  // namespace loam
