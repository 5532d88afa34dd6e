// The Shop page: a row of loot boxes, which only reports the draw that the player chose.
#pragma once

#include "framework/ui/UIControls.h"
#include "screens/home/shop/LootBoxPanel.h"

namespace loam {

class ShopTabPanel : public UIAlphaPanel {
public:
    void SetLootBoxInfos(const std::vector<LootBoxInfo>& lootBoxInfos, std::int64_t gem, bool isReadyAds, bool isFreeAd,
                         bool isRefreshScroll);
    void SetReadyAds();
    void RefreshAdTimes();
    void RefreshDrawButtons(bool isReadyAd);
    // Whether any box's periodic draw is due.
    bool ExistUseAd() const;
    // After the Shop's lesson, which asks for a free draw: the hand at the first box's that is due.
    void PointAtFreeDraw() const;
    void OnChangeLanguage(AppRes::Language language);

    Event<const LootBoxInfo&, DBMLootBox::DrawType> onDraw;

    // `handScale` is that of the lesson's hand, which stands in the gap between two boxes.
    LOAM_FIELDS(UIAlphaPanel, scrLootBox, pnlLootBoxBase, m_HandScale)

private:
    Handle<UIScrollRect> scrLootBox;
    Handle<LootBoxPanel> pnlLootBoxBase;
    std::vector<Handle<LootBoxPanel>> m_LootBoxPanels;
    float m_HandScale = 1;
};

}  // namespace loam
