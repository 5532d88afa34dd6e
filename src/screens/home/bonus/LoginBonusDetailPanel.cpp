/*
 * Fills one day's panel by comparing it with today's number, and plays the stamp's animation
 * separately, when asked.
 */
#include "screens/home/bonus/LoginBonusDetailPanel.h"

#include "framework/core/AppRes.h"
#include "framework/core/GameSettings.h"

namespace loam {

LOAM_REGISTER(LoginBonusDetailPanel);

void LoginBonusDetailPanel::SetBonusData(const DBMLoginBonusDetail& detail, int today) {
    m_IsToday = today == detail.login_day;
    lblDay->SetText(m_IsToday ? AppRes::ToText(AppRes::Str::today)
                              : AppRes::ToFormat(AppRes::Str::count_day, detail.login_day));
    imgToday->SetEnabled(m_IsToday);
    // Past days count as well: with today at 3, days 1 to 3 are stamped, but only day 3 is marked
    // as today.
    imgChecked->SetEnabled(today >= detail.login_day);
    lblRewardName->SetText(detail.ToRewardInfo().GetRewardName());
    AppendBonus(detail).onClick.Add(*this, [this](ClickableRewardPanel& tile) {
        // The position is read at the tap, so it is right even if the tile has moved since.
        onShowInfo(tile.GetRewardInfo(), tile.GetObject().Position(), OffsetPnlReward);
    });
}

ClickableRewardPanel& LoginBonusDetailPanel::AppendBonus(const DBMLoginBonusDetail& detail) {
    ClickableRewardPanel& tile = CreateFromTemplate(*pnlRewardBase);
    tile.SetReward(detail.ToRewardInfo());
    return tile;
}

void LoginBonusDetailPanel::ShowEffect() {
    const GameSettings& settings = GameSettings::InstanceOrDefault();
    imgChecked->SetEnabled(true);
    // The starting scale must be set before the tween, which runs from there to 1; being unscaled,
    // it also plays while game time is stopped.
    imgChecked->GetObject().SetLocalScale(Vec3(settings.StampFromScale));
    TweenScale(imgChecked->GetObject(), Vec3(1), settings.TimeStamp).SetEase(Ease::OutBounce).Unscaled();
    todayEffect->Play();
}

}  // namespace loam
