#include "screens/play/FailedPopup.h"

#include "gamestate/tutorial/TutorialManager.h"

namespace loam {
namespace {

constexpr float TimeStop = 1.5f, TimeLost = 0.5f, TimeLostAfter = 0.5f;

}  // namespace

LOAM_REGISTER(FailedPopup);

void FailedPopup::ShowFailedResult(UIView* parent, const ResultInfo& result, Action onClose) {
    SetEarnings(result);
    SetHint(result);
    CountUpGuardExp();
    ShowModal(parent, std::move(onClose));
    const auto offerEarn = [this] { OfferEarn(TutorialStep::Play_Failure); };
    result.IsExistLostReward() ? PlayLostRewards(offerEarn) : offerEarn();
}

void FailedPopup::SetHint(const ResultInfo& result) {
    // The lesson says as much the first time, and its window would lie over the line. Its place is kept after every
    // later defeat, so that the button stands where it did the last time; the first time the button stands in it,
    // above the lesson's talk at the foot of the screen.
    const bool isShown = !TutorialManagerExtension::CanDone(TutorialStep::Play_Failure);
    slotHintEarn->SetActive(isShown);
    pnlHintEarn->SetVisible(isShown);
    if (!m_WindowPosition) m_WindowPosition = tfWindow->AnchoredPosition();
    tfWindow->SetAnchoredPosition(*m_WindowPosition + Vec2(0, m_HintRise));
    if (!isShown) return;
    const bool canLevel = std::ranges::any_of(
        result.memberResults, [](const MemberResult& each) { return each.member && each.member->CanLevelUp(); });
    const bool isCampOpen = TutorialManagerExtension::IsDone(TutorialStep::Play_Victory);
    using AppRes::Str;
    pnlHintEarn->SetLabel(AppRes::ToText(!isCampOpen ? Str::hint_failed_board
                                         : canLevel  ? Str::hint_failed_level
                                                     : Str::hint_failed_merge));
}

void FailedPopup::PlayLostRewards(Action onComplete) {
    Sequence(*this)
        .AppendInterval(TimeStop)
        .AppendCallback([this] {
            AppRes::Play(AppRes::Sound::Miss);
            for (const auto& panel : m_RewardPanels) {
                if (panel->UIEffect()) panel->UIEffect()->Play();
                panel->ShowLostEffect(TimeLost);
            }
        })
        .AppendInterval(TimeLost + TimeLostAfter)
        .Unscaled()
        .OnComplete(std::move(onComplete));
}

}  // namespace loam
