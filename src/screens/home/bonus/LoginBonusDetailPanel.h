// One day of a login calendar: its rewards, the name of the first, and a stamp once the day has been reached.
#pragma once

#include "database/master/DBMBonus.h"
#include "screens/home/bonus/ClickableRewardPanel.h"

namespace loam {

class LoginBonusDetailPanel : public UIAlphaPanel {
public:
    static constexpr Vec3 OffsetPnlReward{0, 6, 0};

    void SetBonusData(const DBMLoginBonusDetail& detail, int today);
    // One more tile for the same day, which reports no taps.
    ClickableRewardPanel& AppendBonus(const DBMLoginBonusDetail& detail);

    bool IsToday() const { return m_IsToday; }
    void HideCheckMark() { imgChecked->SetEnabled(false); }
    // Brings the stamp down on the day, with sparks.
    void ShowEffect();

    // The first reward, its tile's position and an offset for a balloon.
    Event<const RewardInfo&, const Vec3&, const Vec3&> onShowInfo;

    LOAM_FIELDS(UIAlphaPanel, lblDay, pnlRewardBase, imgChecked, imgToday, todayEffect, lblRewardName)

private:
    Handle<Label> lblDay, lblRewardName;
    Handle<ClickableRewardPanel> pnlRewardBase;
    Handle<Image> imgChecked, imgToday;
    Handle<ParticleSystem> todayEffect;
    bool m_IsToday = false;
};

}  // namespace loam
