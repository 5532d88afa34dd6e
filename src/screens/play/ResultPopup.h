// The result of a won stage: the hero's life turns into stars, then the earnings are revealed one by one. It asks the
// presenter for the doubled reward and shows what that grants. It is locked until its buttons have appeared.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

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

    LOAM_FIELDS(EarningsPopup, imgPopupBG, pnlResult, imgLifeGauge, imgLifeShade, imgScoreGauge, imgStar1, imgStar2,
                imgStar3, pnlGuards, pnlReward, btnExtend, btnAdView, slotHintEarn, pnlHintEarn, tfTaken, tfButtons,
                m_PosResultYPosStart, m_PosResultYPosNext, m_LessonClearance, m_LessonLift, m_LessonScaleMin, m_TallRow,
                m_TallShare)

protected:
    void Started() override;

private:
    std::array<Image*, ResultInfo::MaxStars> Stars() const { return {imgStar1, imgStar2, imgStar3}; }
    // Whether the doubled reward is offered once the earnings have been revealed.
    bool HasOffer(bool canAd, bool canExtend) const;
    void SetResult();
    void KeepOfferRow(bool hasOffer);
    Routine Reveal(bool canAd, bool canExtend, Action onNext);
    Tween PlayShowScore();
    std::pair<Vec2, float> PlaceForLesson();
    Tween PlayShowReward();
    Tween PlayRewardOpen();
    void SetDecideButton(bool canAd, bool canExtend);
    void RequestExtension(UISoundButton& button, const ExtendRequest& request);
    void SetEarnRateUp(int rate);

    Handle<Image> imgPopupBG;
    Handle<UIAlphaPanel> pnlResult;
    Handle<Image> imgLifeGauge, imgScoreGauge, imgStar1, imgStar2, imgStar3;
    // Keeps the life that was left in sight, faintly, once the life gauge has poured it into the score.
    Handle<Image> imgLifeShade;
    Handle<UIPanel> pnlGuards;
    Handle<UIAlphaPanel> pnlReward;
    Handle<UISoundButton> btnExtend, btnAdView;
    // Keeps the offer's place above the earn button for as long as the popup shows.
    Handle<Object> slotHintEarn;
    Handle<UICaptionLabelPanel> pnlHintEarn;
    // The mark of a doubled reward that has been taken, in the offer's row.
    Handle<Object> tfTaken;
    // The column of the offer and the earn button, which is laid out whether they show or not.
    Handle<Object> tfButtons;
    float m_PosResultYPosStart = 230, m_PosResultYPosNext = -130;
    // While the victory lesson talks, its window stands over this much of the popup's lower edge. The earnings stand
    // higher from the start so that their buttons end above it, on every win alike so that they never stand
    // elsewhere, and the score block makes the room as it moves: it rises by up to the lift and shrinks about its
    // top, down to the least scale, which keeps its caption readable. A screen tall enough needs none of it.
    float m_LessonClearance = 0, m_LessonLift = 0, m_LessonScaleMin = 1;
    // On a screen taller than 9:16 the drops' list takes whole rows of `m_TallRow` out of this share of the extra
    // height, and the window and the score block above it stand half as much higher, so that the popup stays in the
    // middle of the screen; `m_TallGrow` is what the list has grown by for the screen that the popup last showed on.
    float m_TallRow = 0, m_TallShare = 0, m_TallGrow = 0;
    // How much shorter than that room the list is, for drops that need less.
    float m_ListShrink = 0;
    Vec2 m_RewardPosition{0};
    // The drops' list as laid out, beside an offer's row; known once the popup first shows.
    std::optional<float> m_ListHeight;

    ResultInfo m_ResultInfo;
    bool m_IsExtendReward = false;
};

}  // namespace loam
