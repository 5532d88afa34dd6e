// One loot box of the shop and the ways to draw from it. It offers only draws that can be paid for.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/core/AppRes.h"
#include "framework/ui/UICaptionLabelPanel.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/info/LootBoxInfo.h"

namespace loam {

class LootBoxPanel : public UIPanel {
public:
    void SetLootBoxInfo(const LootBoxInfo& lootBoxInfo, std::int64_t gem, bool isReadyAds, bool isFreeAd);
    // Brings the periodic draw up to the clock, now that an advert is ready or none is needed.
    void SetReadyAd() { ShowPeriodicDraw(true); }
    void ShowDrawButtons(bool isReadyAds);
    // The note on the cool-down.
    void RefreshAdTime();
    bool CanUseAd() const { return m_LootBoxInfo && m_LootBoxInfo->CanAdUse(); }
    // The button of the draw that costs nothing, when it is shown and due; else null.
    Object* DueFreeDraw() const;
    void OnChangeLanguage(AppRes::Language language);

    Event<const LootBoxInfo&, DBMLootBox::DrawType> onDraw;

    LOAM_FIELDS(UIPanel, lblName, pnlInfo, imgIcon, btnDrawGem, btnDrawTicket, btnDrawFree, btnDrawAd, pnlDrawHint)

protected:
    void Started() override;

private:
    void ShowTexts(const LootBoxInfo& info);
    void ShowPeriodicDraw(bool isReadyAds);
    void ShowPaidDraw(const LootBoxInfo& info);

    Handle<Label> lblName;
    Handle<UICaptionLabelPanel> pnlInfo, pnlDrawHint;
    Handle<Image> imgIcon;
    Handle<UILabelButton> btnDrawGem, btnDrawTicket;
    Handle<UISoundButton> btnDrawFree, btnDrawAd;

    std::optional<LootBoxInfo> m_LootBoxInfo;
    std::int64_t m_UserGem = 0;
    bool m_IsFreePlay = false;
};

}  // namespace loam
