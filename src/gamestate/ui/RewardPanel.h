// A tile that shows one reward by its kind, or a wrapped parcel until it is opened.
#pragma once

#include "database/master/RewardInfo.h"
#include "engine/render/ParticleSystem.h"
#include "gamestate/ui/IconPanel.h"

namespace loam {

class RewardPanel : public IconPanel {
public:
    const RewardInfo& GetRewardInfo() const { return m_RewardInfo; }
    ParticleSystem* UIEffect() const { return m_UIEffect; }

    void SetReward(const RewardInfo& rewardInfo, bool isSecret = false);
    void OpenReward();
    // Fades every part away, in unscaled time.
    void ShowLostEffect(float time, Action onComplete = {}) {
        GetSequenceLostEffect(time, std::move(onComplete)).Play();
    }
    // The same, paused.
    Tween GetSequenceLostEffect(float time, Action onComplete = {});

    LOAM_FIELDS(IconPanel, m_UIEffect)

protected:
    void Started() override;

private:
    void ShowCounted(const Sprite* icon, int count);

    Handle<ParticleSystem> m_UIEffect;
    RewardInfo m_RewardInfo;
    Tween m_Lost;
};

}  // namespace loam
