// What the home view passes between its pages and its presenter.
#include "screens/home/HomeView.h"
#include "screens/home/camp/CampTabPanel.h"
#include "screens/home/mission/MissionTabPanel.h"
#include "screens/home/shop/ShopTabPanel.h"
#include "screens/home/system/SystemTabPanel.h"
#include "screens/home/talent/TalentTabPanel.h"

namespace loam {

void HomeView::DescribePages(FieldList& fields) {
    LOAM_ADD_FIELDS(fields, pnlShopTab, pnlCampTab, pnlMissionTab, pnlTalentTab, pnlSystemTab);
}

void HomeView::SetupPageEvent() {
    // The order must follow HomeTabPage, because PageOf uses the enum's value as the index: Talent
    // is 3 and finds pnlTalentTab. A page that is not authored leaves an empty handle, which the
    // users of this list test for.
    pnlTabPages = {pnlShopTab, pnlCampTab, pnlMissionTab, pnlTalentTab, pnlSystemTab};
    // The target event is passed by reference rather than copied, so handlers that join the home's
    // event after this setup are reached too. It has to be a member of the home, as a local one
    // would be gone by the time a page fires.
    const auto relay = [this](auto& from, const auto& to) { from.Add(*this, std::cref(to)); };

    if (pnlShopTab) relay(pnlShopTab->onDraw, onDrawLootBox);
    if (pnlCampTab) {
        relay(pnlCampTab->onShowMemberDetail, onShowMemberDetail);
        relay(pnlCampTab->onShowMerge, onShowMerge);
        relay(pnlCampTab->onShowParty, onShowParty);
        relay(pnlCampTab->onShowHeroSkill, onShowHeroSkill);
        relay(pnlCampTab->onShowSwitchHero, onShowSwitchHero);
    }
    if (pnlMissionTab) {
        relay(pnlMissionTab->onStartExplore, onStartMission);
        relay(pnlMissionTab->onShowLoginBonus, onShowLoginBonus);
        relay(pnlMissionTab->onShowQuest, onShowQuest);
        relay(pnlMissionTab->onShowTimeBonus, onShowTimeBonus);
        relay(pnlMissionTab->onShowAreaInfo, onShowAreaInfo);
    }
    if (pnlTalentTab) {
        relay(pnlTalentTab->onShowTalentDetail, onShowTalentDetail);
        relay(pnlTalentTab->onShowTalentSkill, onShowTalentSkill);
        relay(pnlTalentTab->onShowTalentHint, onShowTalentHint);
        // Camp feeds the same event. It carries no arguments, so a listener cannot tell from it
        // which of the two pages asked.
        relay(pnlTalentTab->onShowHeroSkill, onShowHeroSkill);
    }
    if (pnlSystemTab) {
        relay(pnlSystemTab->onShowCharaStock, onShowCharaStock);
        relay(pnlSystemTab->onShowDevPage, onShowDevPage);
        relay(pnlSystemTab->onShowConfig, onShowConfig);
        relay(pnlSystemTab->onShowHelp, onShowHelp);
        relay(pnlSystemTab->onShowPrivacy, onShowPrivacy);
    }
}

// OnChangeLanguage calls this last, when the tab captions and both balances have already been
// written again.
void HomeView::SetPageLanguage(AppRes::Language language) {
    if (pnlShopTab) pnlShopTab->OnChangeLanguage(language);
    if (pnlCampTab) pnlCampTab->OnChangeLanguage(language);
    if (pnlMissionTab) pnlMissionTab->OnChangeLanguage(language);
    if (pnlTalentTab) pnlTalentTab->OnChangeLanguage(language);
}

void HomeView::SetHero(const Hero& hero) {
    if (pnlCampTab) pnlCampTab->SetHero(hero);
}

void HomeView::SetParty(const PartyInfo::Members& members) {
    if (pnlCampTab) pnlCampTab->SetPartyMembers(members);
}

void HomeView::RefreshParty() {
    if (pnlCampTab) pnlCampTab->RefreshParty();
}

void HomeView::SetMergeable(bool isMergeable) {
    if (pnlCampTab) pnlCampTab->SetMergeable(isMergeable);
}

// The gems given here go to the shop page alone. The header's counter and m_Gems change only
// through SetGem, so a new balance needs both calls.
void HomeView::SetLootBox(const std::vector<LootBoxInfo>& lootBoxes, std::int64_t gem, bool isReadyAds, bool isFreeAd,
                          bool isRefreshScroll) {
    if (pnlShopTab) pnlShopTab->SetLootBoxInfos(lootBoxes, gem, isReadyAds, isFreeAd, isRefreshScroll);
}

// Only the news that ads are ready is passed on; false changes nothing on the page. A state of not
// being ready reaches the shop through the flag of SetLootBox.
void HomeView::SetReadyAds(bool isReady) {
    if (pnlShopTab && isReady) pnlShopTab->SetReadyAds();
}

void HomeView::SetAreas(const std::vector<AreaInfo>& areas, bool isResetScroll, Action onComplete) {
    if (pnlMissionTab)
        pnlMissionTab->SetAreas(areas, isResetScroll, std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void HomeView::SetArea(const AreaInfo& area) {
    if (pnlMissionTab) pnlMissionTab->SetArea(area);
}

// An empty bonus is passed on as it is, so the page has to handle that case itself.
// RefreshTimeBonus sends only the flag.
void HomeView::SetTimeBonusInfo(const std::optional<TimeBonusInfo>& timeBonus, bool canUse) {
    if (pnlMissionTab) pnlMissionTab->SetTimeBonusInfo(timeBonus, canUse);
}

void HomeView::RefreshTimeBonus(bool canUse) {
    if (pnlMissionTab) pnlMissionTab->RefreshTimeBonus(canUse);
}

void HomeView::SetVisibleQuestNotice(bool isVisible) {
    if (pnlMissionTab) pnlMissionTab->SetVisibleQuestNotice(isVisible);
}

void HomeView::SetTalentTree(const std::vector<TalentInfo>& talents, bool isRefreshScroll) {
    if (pnlTalentTab) pnlTalentTab->SetTalentTree(talents, isRefreshScroll);
}

void HomeView::RefreshTalenTreeByPart(const std::vector<TalentInfo>& talents) {
    if (pnlTalentTab) pnlTalentTab->RefreshTalentPart(talents);
}

}  // namespace loam
