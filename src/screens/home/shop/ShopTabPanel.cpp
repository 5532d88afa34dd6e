#include "screens/home/shop/ShopTabPanel.h"

#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

LOAM_REGISTER(ShopTabPanel);

void ShopTabPanel::SetLootBoxInfos(const std::vector<LootBoxInfo>& lootBoxInfos, std::int64_t gem, bool isReadyAds,
                                   bool isFreeAd, bool isRefreshScroll) {
    RemovePanels(m_LootBoxPanels);
    for (const LootBoxInfo& info : lootBoxInfos) {
        LootBoxPanel& panel = AddPanel(*pnlLootBoxBase, m_LootBoxPanels);
        panel.SetLootBoxInfo(info, gem, isReadyAds, isFreeAd);
        panel.onDraw.Add(*this, std::cref(onDraw));
    }
    if (isRefreshScroll) scrLootBox->ScrollToLeft();
}

void ShopTabPanel::SetReadyAds() {
    for (LootBoxPanel* panel : m_LootBoxPanels) panel->SetReadyAd();
}

void ShopTabPanel::RefreshAdTimes() {
    for (LootBoxPanel* panel : m_LootBoxPanels) panel->RefreshAdTime();
}

void ShopTabPanel::RefreshDrawButtons(bool isReadyAd) {
    for (LootBoxPanel* panel : m_LootBoxPanels) panel->ShowDrawButtons(isReadyAd);
}

void ShopTabPanel::PointAtFreeDraw() const {
    for (const LootBoxPanel* panel : m_LootBoxPanels) {
        Object* button = panel ? panel->DueFreeDraw() : nullptr;
        if (!button) continue;
        // From the right, in the gap to the next box, small enough to stay off that box's own draw: above the button
        // the box tells its odds, and below it stands the draw that costs gems.
        using enum TutoUIPoint::ArrowDir;
        return TutorialManager::Instance().ShowFollowPointer(
            *button, Left, TutorialManager::OffsetBeside(*button, Left), {}, m_HandScale);
    }
}

bool ShopTabPanel::ExistUseAd() const {
    return std::ranges::any_of(m_LootBoxPanels, &LootBoxPanel::CanUseAd);
}

void ShopTabPanel::OnChangeLanguage(AppRes::Language language) {
    for (LootBoxPanel* panel : m_LootBoxPanels) panel->OnChangeLanguage(language);
}

}  // namespace loam
