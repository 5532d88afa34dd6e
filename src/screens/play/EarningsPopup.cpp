#include "screens/play/EarningsPopup.h"

#include "framework/ui/UIHelpers.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {
namespace {

constexpr Vec3 OffsetEarn{-20, 0, 0};

}  // namespace

void EarningsPopup::Started() {
    SetupClose(*this, btnEarn);
}

void EarningsPopup::SetEarnings(const ResultInfo& result) {
    btnEarn->SetVisible(false);
    RemovePanels(m_GuardResultPanels);
    for (const MemberResult& member : result.memberResults)
        AddPanel(*pnlGuardResultBase, m_GuardResultPanels).SetUnitResult(member);

    pnlGold->SetCountLabel(AppRes::ToText(AppRes::Str::format_number), result.gold);

    RemovePanels(m_RewardPanels);
    for (const RewardInfo& reward : result.rewards) AddPanel(*pnlRewardBase, m_RewardPanels).SetReward(reward, true);
    scrReward->SetVisible(!result.rewards.empty());
    scrReward->ScrollToTop();
}

void EarningsPopup::CountUpGuardExp(int rate) {
    for (const auto& row : m_GuardResultPanels) row->CountUpExp(rate);
}

void EarningsPopup::OfferEarn(TutorialStep lesson) {
    btnEarn->SetVisible(true);
    if (!TutorialManagerExtension::CanDone(lesson)) return;
    const auto pointAtButton = [this, lesson] {
        TutorialManagerExtension::Done(lesson);
        // It follows the button, wherever the window's size puts it.
        TutorialManager::Instance().ShowFollowPointer(*tfPointer, TutoUIPoint::ArrowDir::Right, OffsetEarn);
    };
    TutorialManager::Instance().ShowTutorial(this, lesson, Bind(*this, pointAtButton));
}

}  // namespace loam
