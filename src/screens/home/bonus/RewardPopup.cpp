/*
 * Shows either a scrolling list of reward tiles or a single reward, in one popup with two layouts.
 * Both ways in go through Open, which clears what an earlier showing left and picks the layout.
 * The visible layout then decides what a tap on the backdrop does.
 */
#include "screens/home/bonus/RewardPopup.h"

#include "framework/core/GameSettings.h"
#include "framework/ui/UIHelpers.h"

namespace loam {
namespace {

// Scales the tile to nothing at once, so that it stays unseen through the delay, then grows it
// slightly past full size and back.
void PopUp(RewardPanel& tile, float delay) {
    tile.GetObject().SetLocalScale(Vec3(0));
    Sequence(tile)
        .AppendInterval(delay)
        .AppendCallback([&tile] { tile.UIEffect()->Play(); })
        .Append(TweenScale(tile.GetObject(), Vec3(1), GameSettings::InstanceOrDefault().TimeRewardPop)
                    .SetEase(Ease::OutBack))
        .Unscaled();
}

}  // namespace

LOAM_REGISTER(RewardPopup);

void RewardPopup::Started() {
    SetupClose(*this, btnClose);
    pnlClickable->onClick.Add(*this, [this] { OnTapBackdrop(); });
}

void RewardPopup::ShowRewards(UIView* parent, const std::vector<RewardInfo>& rewardInfos, Action onClose) {
    Open(parent, true, std::move(onClose));
    RemovePanels(m_RewardPanels);
    for (const RewardInfo& reward : rewardInfos) {
        ClickableRewardPanel& tile = AddPanel(*pnlRewardBase, m_RewardPanels);
        tile.SetReward(reward);
        tile.onClick.Add(*this, [this](ClickableRewardPanel& tapped) {
            onShowHint(tapped.GetObject().Position(), tapped.GetRewardInfo().GetDesctiption());
        });
        // The new tile is already counted, so 3 rewards start at 1/4, 2/4 and 3/4 of
        // TimeRewardsPopAll.
        PopUp(tile, GameSettings::InstanceOrDefault().TimeRewardsPopAll * static_cast<float>(m_RewardPanels.size()) /
                        static_cast<float>(rewardInfos.size() + 1));
    }

    Object &list = scrRewards->GetObject(), &content = scrRewards->Content();
    Layout::Rebuild(content);
    // The frame is the height the list needs around its viewport. With a list of 300, a viewport
    // of 260 and a content of 500, the wanted height is 540, cut to m_MaxListHeight if that is
    // less. The content is rebuilt first so that its size counts the new tiles.
    const float frame = list.Size().y - scrRewards->Viewport().Size().y;
    list.SetSize({list.Size().x, std::min(content.Size().y + frame, m_MaxListHeight)});
    Layout::Rebuild(list);
    scrRewards->ScrollToTop();
}

void RewardPopup::ShowReward(UIView* parent, const RewardInfo& rewardInfo, Action onClose) {
    Open(parent, false, std::move(onClose));
    pnlReward->SetReward(rewardInfo);
    PopUp(*pnlReward, TimeTransition);
    m_SeqEarn = DelayedCall(*this, TimeShow, [this] { pnlTap->PlayTapBlink(); });
}

void RewardPopup::Open(UIView* parent, bool isMulti, Action onClose) {
    ShowModal(parent, std::move(onClose));
    // Stops a delayed blink of an earlier single reward from starting in this showing.
    m_SeqEarn.Kill();
    pnlTap->Hide();
    pnlMultiReward->SetVisible(isMulti);
    pnlMonoReward->SetVisible(!isMulti);
}

// A single reward ignores taps until pnlTap shows, which Open has hidden.
void RewardPopup::OnTapBackdrop() {
    if (pnlMultiReward->IsVisible()) {
        btnClose->Click();
    } else if (pnlTap->IsVisible()) {
        AppRes::Play(AppRes::Sound::Decide);
        Hide();
    }
}

}  // namespace loam
