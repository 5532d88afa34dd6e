#include "screens/play/FailedPopup.h"

#include "gamestate/tutorial/TutorialManager.h"

namespace loam {
namespace {

constexpr float TimeStop = 1.5f, TimeLost = 0.5f, TimeLostAfter = 0.5f;

}  // namespace

LOAM_REGISTER(FailedPopup);

void FailedPopup::ShowFailedResult(UIView* parent, const ResultInfo& result, Action onClose) {
    SetEarnings(result);
    CountUpGuardExp();
    ShowModal(parent, std::move(onClose));
    const auto offerEarn = [this] { OfferEarn(TutorialStep::Play_Failure); };
    result.IsExistLostReward() ? PlayLostRewards(offerEarn) : offerEarn();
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
