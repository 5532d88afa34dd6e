// Shows rewards, and grants none: any number in a window, or one alone that a tap closes only after a second.
#pragma once

#include "framework/ui/BlinkPanel.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UISoundButton.h"
#include "screens/home/bonus/ClickableRewardPanel.h"

namespace loam {

class RewardPopup : public UIBasePopup {
public:
    static constexpr float TimeShow = 1;

    void ShowRewards(UIView* parent, const std::vector<RewardInfo>& rewardInfos, Action onClose = {});
    void ShowReward(UIView* parent, const RewardInfo& rewardInfo, Action onClose = {});

    // A tapped tile's position and what it holds.
    Event<const Vec3&, const std::string&> onShowHint;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, pnlMonoReward, pnlReward, pnlTap, pnlMultiReward, scrRewards,
                pnlRewardBase, m_MaxListHeight)

protected:
    void Started() override;

private:
    void Open(UIView* parent, bool isMulti, Action onClose);
    void OnTapBackdrop();

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose;
    Handle<UIPanel> pnlMonoReward, pnlMultiReward;
    Handle<RewardPanel> pnlReward;
    Handle<BlinkPanel> pnlTap;
    Handle<UIScrollRect> scrRewards;
    Handle<ClickableRewardPanel> pnlRewardBase;
    // The list grows with its tiles up to here, and then scrolls.
    float m_MaxListHeight = 0;

    std::vector<Handle<ClickableRewardPanel>> m_RewardPanels;
    Tween m_SeqEarn;
};

}  // namespace loam
