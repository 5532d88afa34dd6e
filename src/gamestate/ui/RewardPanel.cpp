/*
 * Keeps a copy of the reward and draws it, or a parcel in its place. OpenReward reads that copy,
 * so a parcel can be opened later without being handed the reward again. Each kind ends in
 * SetIconInfo, which does not touch the label, so the label is set or cleared beside it.
 */
#include "gamestate/ui/RewardPanel.h"

#include "framework/core/AppRes.h"
#include "framework/core/ResManager.h"

namespace loam {

LOAM_REGISTER(RewardPanel);

void RewardPanel::Started() {
    if (m_UIEffect) m_UIEffect->Stop();
}

void RewardPanel::SetReward(const RewardInfo& rewardInfo, bool isSecret) {
    m_RewardInfo = rewardInfo;
    if (!isSecret) return OpenReward();
    // Without this, the count of a reward shown earlier would stay on the parcel.
    SetLabel("");
    SetIconInfo(ResManager::Instance().GetDropItemIcon());
}

void RewardPanel::OpenReward() {
    const ResManager& resources = ResManager::Instance();
    const RewardInfo& reward = m_RewardInfo;
    switch (reward.kind()) {
        case RewardInfo::Kind::Gem: return ShowCounted(resources.GetGemItemIcon(), reward.gem);
        case RewardInfo::Kind::Item: return ShowCounted(resources.GetItemIcon(reward.item_id), reward.item_count);
        case RewardInfo::Kind::Gold: return ShowCounted(resources.GetGoldItemIcon(), reward.gold);
        case RewardInfo::Kind::None: return UnsetIconInfo();
        case RewardInfo::Kind::Character:
            const auto character = reward.GetCharacter();
            SetLabel("");
            SetIconInfo(character ? resources.GetCharacterIcon(character->icon_key) : nullptr, reward.charaRarity());
    }
}

void RewardPanel::ShowCounted(const Sprite* icon, int count) {
    SetLabel(FormatText(AppRes::ToTextNoBreak(AppRes::Str::format_x_num), count));
    SetIconInfo(icon);
}

Tween RewardPanel::GetSequenceLostEffect(float time, Action onComplete) {
    // An earlier fade is ended first, so that two do not drive the same alphas.
    m_Lost.Kill();
    m_Lost = Sequence(*this).AppendInterval(0);
    // The fades are joined, not appended, so the parts vanish together.
    for (Graphic* part : std::initializer_list<Graphic*>{m_Icon, m_Caption, m_Label, m_RarityImage, m_BGImage})
        if (part) m_Lost.Join(TweenAlpha(*part, 0, time).SetEase(Ease::Linear));
    return m_Lost.Unscaled().OnComplete(std::move(onComplete)).Pause();
}

}  // namespace loam
