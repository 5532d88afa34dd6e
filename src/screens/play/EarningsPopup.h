// What the popups of a won and of a lost stage share: the party's experience, the gold, the drops still wrapped, and
// the button that closes them. They only show what the presenter has granted already.
#pragma once

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/ui/RewardPanel.h"
#include "screens/play/GuardResultPanel.h"

namespace loam {

enum class TutorialStep;

class EarningsPopup : public UIBasePopup {
public:
    LOAM_FIELDS(UIBasePopup, pnlGuardResultBase, pnlGold, scrReward, pnlRewardBase, btnEarn, tfPointer)

protected:
    void Started() override;

    void SetEarnings(const ResultInfo& result);
    void CountUpGuardExp(int rate = 1);
    // Shows the button. If the lesson is due it is told, and the hand then points at the button.
    void OfferEarn(TutorialStep lesson);

    Handle<UICaptionLabelPanel> pnlGold;
    Handle<UIScrollRect> scrReward;
    std::vector<Handle<RewardPanel>> m_RewardPanels;

private:
    Handle<GuardResultPanel> pnlGuardResultBase;
    Handle<RewardPanel> pnlRewardBase;
    Handle<UISoundButton> btnEarn;
    Handle<Object> tfPointer;
    std::vector<Handle<GuardResultPanel>> m_GuardResultPanels;
};

}  // namespace loam
