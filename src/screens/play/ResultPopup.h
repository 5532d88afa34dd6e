// The result of a won stage: the hero's life turns into stars, then the earnings are revealed one by one. It asks the
// presenter for the doubled reward and shows what that grants. It is locked until its buttons have appeared.
#pragma once

#include <array>

#include "screens/play/EarningsPopup.h"

namespace loam {

class ResultPopup : public EarningsPopup {
public:
    // The receiver answers whether it has granted the doubled reward.
    using ExtendRequest = Event<const ResultInfo&, std::function<void(bool)>>;

    // `onNext` runs when the stars have been shown. `onClose` learns whether the reward was doubled.
    void ShowResult(UIView* parent, ResultInfo result, bool canAd, bool canExtend, Action onNext,
                    std::function<void(bool)> onClose);

    ExtendRequest onAdView, onExtend;

    LOAM_FIELDS(EarningsPopup, imgPopupBG, pnlResult, imgLifeGauge, imgScoreGauge, imgStar1, imgStar2, imgStar3,
                pnlGuards, pnlReward, btnExtend, btnAdView, slotHintEarn, pnlHintEarn, m_PosResultYPosStart,
                m_PosResultYPosNext)

protected:
    void Started() override;

private:
    std::array<Image*, ResultInfo::MaxStars> Stars() const { return {imgStar1, imgStar2, imgStar3}; }
    // Whether the doubled reward is offered once the earnings have been revealed.
    bool HasOffer(bool canAd, bool canExtend) const;
    void SetResult(bool canAd, bool canExtend);
    Routine Reveal(bool canAd, bool canExtend, Action onNext);
    Tween PlayShowScore();
    Tween PlayShowReward();
    Tween PlayRewardOpen();
    void SetDecideButton(bool canAd, bool canExtend);
    void RequestExtension(UISoundButton& button, const ExtendRequest& request);
    void SetEarnRateUp(int rate);

    Handle<Image> imgPopupBG;
    Handle<UIAlphaPanel> pnlResult;
    Handle<Image> imgLifeGauge, imgScoreGauge, imgStar1, imgStar2, imgStar3;
    Handle<UIPanel> pnlGuards;
    Handle<UIAlphaPanel> pnlReward;
    Handle<UISoundButton> btnExtend, btnAdView;
    // Keeps the offer's place above the earn button for as long as the popup shows.
    Handle<Object> slotHintEarn;
    Handle<UICaptionLabelPanel> pnlHintEarn;
    float m_PosResultYPosStart = 230, m_PosResultYPosNext = -130;

    ResultInfo m_ResultInfo;
    bool m_IsExtendReward = false;
};

}  // namespace loam
