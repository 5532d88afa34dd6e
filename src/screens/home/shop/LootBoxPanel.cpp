/*
 * Shows one loot box with two independent offers: a paid draw by key or gems, and a periodic draw
 * that is free or follows an advert. SetLootBoxInfo stores the box, the gems and the free-play
 * flag, and the later refreshes work from that stored state. They do nothing until it has been
 * set. A click passes the stored box and the kind of draw to onDraw.
 */
#include "screens/home/shop/LootBoxPanel.h"

#include "framework/core/AppText.h"
#include "framework/core/ResManager.h"
#include "framework/util/Extensions.h"
#include "framework/util/TimeUtil.h"

namespace loam {

using AppRes::Str;
using DrawType = DBMLootBox::DrawType;

LOAM_REGISTER(LootBoxPanel);

void LootBoxPanel::Started() {
    const auto wire = [this](UIButton& button, DrawType drawType) {
        button.onClick.Add(*this, [this, drawType] {
            if (m_LootBoxInfo) onDraw(*m_LootBoxInfo, drawType);
        });
    };
    wire(*btnDrawGem, DrawType::UseGem);
    wire(*btnDrawTicket, DrawType::UseTicket);
    wire(*btnDrawFree, DrawType::FreeDraw);
    wire(*btnDrawAd, DrawType::ViewAd);
}

void LootBoxPanel::SetLootBoxInfo(const LootBoxInfo& lootBoxInfo, std::int64_t gem, bool isReadyAds, bool isFreeAd) {
    // The state is stored before anything is shown, because the Show methods below read these
    // fields, not the arguments.
    m_LootBoxInfo = lootBoxInfo;
    m_IsFreePlay = isFreeAd;
    m_UserGem = gem;
    imgIcon->SetSprite(ResManager::Instance().GetSysImage(lootBoxInfo.lootBox->icon_key));
    ShowTexts(lootBoxInfo);
    ShowDrawButtons(isReadyAds);
}

void LootBoxPanel::ShowDrawButtons(bool isReadyAds) {
    if (!m_LootBoxInfo) return;
    ShowPaidDraw(*m_LootBoxInfo);
    ShowPeriodicDraw(isReadyAds);
}

void LootBoxPanel::OnChangeLanguage(AppRes::Language) {
    if (!m_LootBoxInfo) return;
    ShowTexts(*m_LootBoxInfo);
    // The note on the rest time is formatted text too, so it has to be built again in the new
    // language.
    RefreshAdTime();
}

void LootBoxPanel::ShowTexts(const LootBoxInfo& info) {
    lblName->SetText(AppText::GetStrNoBreak(info.lootBox->name_key));
    pnlInfo->SetLabel(AppText::GetStr(info.lootBox->info_key));
}

void LootBoxPanel::ShowPeriodicDraw(bool isReadyAds) {
    if (!m_LootBoxInfo) return;
    // Two separate conditions: an advert is at hand or not needed, and the cool-down has run out.
    // The button needs both.
    const bool isUsable = isReadyAds || m_IsFreePlay, isDue = CanUseAd();
    btnDrawFree->SetVisible(m_IsFreePlay);
    btnDrawAd->SetVisible(!m_IsFreePlay);
    (m_IsFreePlay ? btnDrawFree : btnDrawAd)->SetInteractable(isUsable && isDue);
    // The note appears only when waiting is all that stands in the way; without a ready advert it
    // would promise too much.
    pnlDrawHint->SetVisible(isUsable && !isDue && m_LootBoxInfo->lootBox->UseAd());
    RefreshAdTime();
}

Object* LootBoxPanel::DueFreeDraw() const {
    const UISoundButton& button = m_IsFreePlay ? *btnDrawFree : *btnDrawAd;
    // A button can be visible yet disabled during the cool-down, so both states are checked.
    return button.IsVisible() && button.IsInteractable() ? &button.GetObject() : nullptr;
}

void LootBoxPanel::ShowPaidDraw(const LootBoxInfo& info) {
    // Counts as 0 when the box takes no key or the player has no such item, which leads to the gem
    // draw.
    const int keys = info.keyItem && info.userItem ? info.userItem->UsableCount() : 0;
    btnDrawTicket->SetVisible(keys > 0);
    btnDrawGem->SetVisible(keys <= 0);
    if (keys > 0) {
        // With 3 keys the label sets 3 against the 1 that it asks for. Keys go before gems, whose
        // button is then hidden.
        btnDrawTicket->GetLabel()->SetText(AppRes::ToFormat(Str::format_val_max, keys, 1));
        btnDrawTicket->Icon()->SetSprite(ResManager::Instance().GetItemIcon(info.keyItem->item_id));
    } else {
        btnDrawGem->GetLabel()->SetText(AppRes::ToFormat(Str::format_x_num, info.lootBox->gem));
        btnDrawGem->SetInteractable(m_UserGem >= info.lootBox->gem);
    }
}

void LootBoxPanel::RefreshAdTime() {
    // Depends on the note's visibility, so ShowPeriodicDraw must set that first. When the draw
    // falls due this returns early; hiding the note is left to ShowPeriodicDraw.
    if (!m_LootBoxInfo || !pnlDrawHint->IsVisible() || CanUseAd()) return;
    const int rest = m_LootBoxInfo->RestRewardTime();
    const TimeUtil::HMS time = TimeUtil::SeparateSecHMS(rest);
    // A rest of 3720 seconds is told as 1 hour and 2 minutes. At 60 seconds or less the label is
    // blank, as the text takes no seconds.
    pnlDrawHint->SetLabel(rest > TimeUtil::MinToSec(1)
                              ? ToNoBreak(AppRes::ToFormat(Str::msg_box_reward_rest, time.hours, time.minutes))
                              : "");
}

}  // namespace loam
