// The home screen: a header, a tab bar and five pages. It passes its pages' events on as its own, and decides after
// each change of tab where the tutorial points. The popups are its children, and the header stays in front of them;
// the Mission and Camp pages' side buttons are put away while one is open over it.
// A setter whose page is not authored does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "database/master/DBMLootBox.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIView.h"
#include "gamestate/status/PartyInfo.h"
#include "screens/common/AddFields.h"

namespace loam {

class CampTabPanel;
class Hero;
class HomeTabGroup;
class MissionTabPanel;
class ShopTabPanel;
class SystemTabPanel;
class TalentTabPanel;
class TitlePanel;
class UIAlphaPanel;
class UICaptionLabelPanel;
class UISoundButton;
struct AreaInfo;
struct DBTUser;
struct LootBoxInfo;
struct TalentInfo;
struct TimeBonusInfo;

enum class HomeTabPage { Shop, Camp, Mission, Talent, System };

class HomeView : public UIBaseView {
public:
    using TabPage = HomeTabPage;
    static constexpr int CountTab = 5;
    static constexpr float TimeFadeTab = 0.2f;

    // Opens the Mission page. With `isTabLock`, Shop, Camp and Talent show the lock page until they are unlocked.
    void PrepareHome(const DBTUser& user, bool isTabLock);
    // A first play shows the title panel before it completes.
    void ShowStart(bool isFirstPlay, Action onComplete);
    void UnlockTab(TabPage tab);
    // Whether the tab still shows its lock page, until a win opens it.
    bool IsTabLocked(TabPage tab) const { return m_TabTutoLocks[static_cast<int>(tab)]; }
    // Points at the suggested lesson, or plays the one of the shown tab. Does nothing while the view is locked.
    void SetTutorialDisplay();
    // After a lesson in a popup shown over the home that left no hand and no lesson to come in it: where the way on
    // lies outside, as the tab bar's hand would lead, points at the popup's close button.
    void PointAtCloseOf(UIView& popup);
    // Whether the Camp's lesson asks first for a guard to be levelled up, rather than for Party.
    bool IsLevelUpAskedFirst() const;
    // The counters, the tab bar and the shown page.
    void SetUIVisible(bool isVisible);
    void HideUI() { SetUIVisible(false); }
    void ShowUI() { SetUIVisible(true); }
    void OnChangeLanguage(AppRes::Language language) override;

    void SetUserInfo(const DBTUser& user);
    void SetGold(std::int64_t gold);
    void SetGem(std::int64_t gem);

    // These go to the pages (HomeViewPages.cpp).
    void SetHero(const Hero& hero);
    void SetParty(const PartyInfo::Members& members);
    void RefreshParty();
    void SetMergeable(bool isMergeable);
    void SetLootBox(const std::vector<LootBoxInfo>& lootBoxes, std::int64_t gem, bool isReadyAds, bool isFreeAd,
                    bool isRefreshScroll);
    void SetReadyAds(bool isReady);
    void SetAreas(const std::vector<AreaInfo>& areas, bool isResetScroll, Action onComplete);
    void SetArea(const AreaInfo& area);
    void SetTimeBonusInfo(const std::optional<TimeBonusInfo>& timeBonus, bool canUse);
    void RefreshTimeBonus(bool canUse);
    void SetVisibleQuestNotice(bool isVisible);
    void SetTalentTree(const std::vector<TalentInfo>& talents, bool isRefreshScroll);
    void RefreshTalenTreeByPart(const std::vector<TalentInfo>& talents);

    Event<> onShare;
    // The previous tab and the new one, before and after the fade.
    Event<TabPage, TabPage> onPreChangeTab, onChangeTab;
    Event<const LootBoxInfo&, DBMLootBox::DrawType> onDrawLootBox;
    Event<std::int64_t> onShowMemberDetail;
    Event<> onShowMerge, onShowParty, onShowSwitchHero, onShowHeroSkill;
    Event<const AreaInfo&> onStartMission;
    Event<int> onShowAreaInfo;
    Event<> onShowLoginBonus, onShowQuest;
    Event<const TimeBonusInfo&> onShowTimeBonus;
    // A world position of the interface and a talent's id.
    Event<const Vec3&, int> onShowTalentDetail, onShowTalentSkill, onShowTalentHint;
    Event<> onShowCharaStock, onShowDevPage, onShowConfig, onShowHelp, onShowPrivacy;
    // Whenever the hand leads on to the next stage in a lull, where the player may need to be told why.
    Event<> onLull;

    void Describe(FieldList& fields) override;

protected:
    void Created() override;

private:
    void DescribePages(FieldList& fields);
    void SetupPageEvent();
    void SetPageLanguage(AppRes::Language language);
    void OnChangeViewSibiling();
    void OnChangeViewFocus(UIView* view, UIView* other);

    // The lock page for a tab that is locked.
    UIAlphaPanel* PageOf(TabPage tab) const;
    void ShowTabFace(TabPage tab, bool isLocked);
    void OnSelectTab(TabPage tab);
    void FadeTabPage(TabPage from, TabPage to, Action onComplete);
    void OnSwitchTab_Tuto(TabPage tab);
    void OnAnyTabEnter();
    // The tab where the act that a lesson told of still waits: Party at Camp until the party editor's lesson, and the
    // first talent until one is unlocked. Those lessons lead back there from any other tab.
    std::optional<TabPage> TabOfDueAct() const;
    // The tab that the hand leads to next: the next lesson's once it is open, else one with an act still due, else in
    // a lull the Mission tab. None while the farewell waits.
    std::optional<TabPage> TabOfWayOn() const;
    // Whether the next lesson waits for a tab that a further win opens, with no act due meanwhile.
    bool IsLull() const;

    Handle<UISoundButton> btnShare, btnStartConfig;
    Handle<UICaptionLabelPanel> pnlGem, pnlGold;
    Handle<TitlePanel> pnlTitle;
    Handle<HomeTabGroup> tabHome;
    Handle<UIAlphaPanel> pnlLockPage;
    Handle<ShopTabPanel> pnlShopTab;
    Handle<CampTabPanel> pnlCampTab;
    Handle<MissionTabPanel> pnlMissionTab;
    Handle<TalentTabPanel> pnlTalentTab;
    Handle<SystemTabPanel> pnlSystemTab;

    // Both in tab order.
    std::array<Handle<UIAlphaPanel>, CountTab> pnlTabPages;
    std::array<bool, CountTab> m_TabTutoLocks{true, true, false, true, false};
    TabPage m_SelectedPage = TabPage::Mission;
    bool m_IsTutorialTabLock = false;
    bool m_IsLockTutorial = false;
    std::int64_t m_Gems = 0;
    // What the Camp lesson's hand looks for: a guard who can take a level that the gold pays for.
    std::int64_t m_Gold = 0;
    // Of the hand that points at a tab, which stands in the room between the tab bar and the pages' lowest controls.
    float m_TabHandScale = 1;
    // Of the hand at Share, which stands in the room above the Talent page's Hero skills.
    float m_ShareHandScale = 1;
    Tween m_SeqTab;
};

}  // namespace loam
