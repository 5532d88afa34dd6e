// Offers a time bonus's reward once more, for free or for an advert. It only reports the choice.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/ui/RewardPanel.h"

namespace loam {

class RewardAdConfirmPopup : public UIBasePopup {
public:
    enum class DoneAction { None, Earn, AdView };

    void ShowRewardExtend(UIView* parent, const RewardInfo& rewardInfo, bool isFree,
                          std::function<void(DoneAction)> onClose);

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, btnEarn, btnAdView, lblMessage, pnlReward, pnlRewardEx)

protected:
    void Started() override;

private:
    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnEarn, btnAdView;
    Handle<Label> lblMessage;
    Handle<RewardPanel> pnlReward, pnlRewardEx;
    DoneAction m_DoneAction = DoneAction::None;
};

}  // namespace loam
