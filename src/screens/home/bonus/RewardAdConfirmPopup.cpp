/*
 * Shows one reward in two panels and lets the player take it or leave it, with isFree choosing the
 * button and the message. The answer travels through m_DoneAction, which is reset for each
 * showing.
 */
#include "screens/home/bonus/RewardAdConfirmPopup.h"

#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(RewardAdConfirmPopup);

void RewardAdConfirmPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
    SetupAnswer(*this, *btnEarn, m_DoneAction, DoneAction::Earn);
    SetupAnswer(*this, *btnAdView, m_DoneAction, DoneAction::AdView);
}

void RewardAdConfirmPopup::ShowRewardExtend(UIView* parent, const RewardInfo& rewardInfo, bool isFree,
                                            std::function<void(DoneAction)> onClose) {
    FinishHide();
    m_DoneAction = DoneAction::None;
    btnEarn->SetVisible(isFree);
    btnAdView->SetVisible(!isFree);
    lblMessage->SetText(
        AppRes::ToText(isFree ? AppRes::Str::msg_ad_free_time_bonus : AppRes::Str::msg_ad_use_time_bonus));
    pnlReward->SetReward(rewardInfo);
    pnlRewardEx->SetReward(rewardInfo);
    // Reads m_DoneAction when the popup closes, not now; onClose must be callable, as it is not
    // checked.
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_DoneAction); });
}

}  // namespace loam
