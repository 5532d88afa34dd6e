// What the popups of a won and of a lost stage share: the party's experience, the gold, the drops still wrapped, and
// the button that closes them. They only show what the presenter has granted already.
#pragma once

#include <optional>

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/ui/RewardPanel.h"
#include "screens/play/GuardResultPanel.h"

namespace loam {

enum class TutorialStep;

class EarningsPopup : public UIBasePopup {
public:
    LOAM_FIELDS(UIBasePopup, pnlGuardResultBase, pnlGold, scrReward, pnlRewardBase, btnEarn, tfPointer, tfMoreRewards,
                m_MoreBand)

protected:
    void Started() override;

    void SetEarnings(const ResultInfo& result);
    void CountUpGuardExp(int rate = 1);
    // Shows the button. If the lesson is due it is told, and the hand then points at the button.
    void OfferEarn(TutorialStep lesson);
    // The drops' list shows only whole rows of its tiles, as many as its frame holds above a band at its foot, where a
    // mark tells that more lie below for as long as they do. Called whenever the frame changes its height.
    void FitRewardRows();
    // The frame's height that shows every row of the drops whole, with the rows' own margins and nothing below them,
    // or nothing when the list has no grid.
    std::optional<float> WholeListHeight();

    Handle<UICaptionLabelPanel> pnlGold;
    Handle<UIScrollRect> scrReward;
    std::vector<Handle<RewardPanel>> m_RewardPanels;

private:
    void ShowMoreRewards();
    Vec2 ViewportInsets();

    Handle<GuardResultPanel> pnlGuardResultBase;
    Handle<RewardPanel> pnlRewardBase;
    Handle<UISoundButton> btnEarn;
    Handle<Object> tfPointer;
    Handle<Object> tfMoreRewards;
    // The least height of the band below the rows, which holds the mark.
    float m_MoreBand = 20;
    // The viewport's own insets from the frame's upper and lower edge, as laid out.
    std::optional<Vec2> m_ViewportInsets;
    std::vector<Handle<GuardResultPanel>> m_GuardResultPanels;
};

}  // namespace loam
