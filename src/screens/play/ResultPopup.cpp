#include "screens/play/ResultPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppManager.h"
#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {
namespace {

using AppRes::Sound;
using AppRes::Str;

constexpr Vec3 ScaleStarStart{3, 3, 1};
constexpr float TimeGaugeExchange = 2, TimeStar = 0.5f, TimeStarDelay = 0.2f;
constexpr float TimeIdleVictory = 0.5f, TimeMove = 1, TimeFade = 0.2f;
constexpr float TimeOpen = 2, DelayOpen = 0.2f, TimeCountUpGold = 1;

void Sparkle(const RewardPanel& panel) {
    if (panel.UIEffect()) panel.UIEffect()->Play();
}

}  // namespace

LOAM_REGISTER(ResultPopup);

void ResultPopup::Started() {
    EarningsPopup::Started();
    m_RewardPosition = pnlReward->GetObject().AnchoredPosition();
    btnExtend->onClick.Add(*this, [this] { RequestExtension(*btnExtend, onExtend); });
    btnAdView->onClick.Add(*this, [this] { RequestExtension(*btnAdView, onAdView); });
}

void ResultPopup::ShowResult(UIView* parent, ResultInfo result, bool canAd, bool canExtend, Action onNext,
                             std::function<void(bool)> onClose) {
    m_ResultInfo = std::move(result);
    SetResult();
    KeepOfferRow(HasOffer(canAd, canExtend));
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_IsExtendReward); });
    StartRoutine(Reveal(canAd, canExtend, std::move(onNext)));
}

bool ResultPopup::HasOffer(bool canAd, bool canExtend) const {
    return (m_ResultInfo.gold > 0 || m_ResultInfo.exp > 0) && (canAd || canExtend);
}

// Every win keeps the offer's height above the earn button, so that the window and the button stand alike whatever
// it holds: the offer's row where one will come, and where none will, a taller list of the drops.
void ResultPopup::KeepOfferRow(bool hasOffer) {
    slotHintEarn->SetActive(hasOffer);
    const auto* column = slotHintEarn->Parent()->Get<ColumnLayout>();
    const float row = slotHintEarn->Size().y + (column ? column->Spacing() : 0);
    Object& list = scrReward->GetObject();
    if (!m_ListHeight) m_ListHeight = list.SizeDelta().y;
    const float extra = AppManager::GetScreenHeight(Screen::Aspect()) - AppDef::ScreenBaseHeight;
    m_TallGrow = m_TallRow > 0 ? std::floor(std::max(0.f, extra * m_TallShare) / m_TallRow) * m_TallRow : 0;
    // Drops that need less than all that room get a list no taller than they are, though never shorter than it is
    // laid out, and the window and the score block above it stand so much lower, so that no empty box shows and the
    // earn button stays where it stands on every win.
    const float room = *m_ListHeight + m_TallGrow + (hasOffer ? 0 : row);
    const float height = std::clamp(WholeListHeight().value_or(room), std::min(*m_ListHeight, room), room);
    m_ListShrink = room - height;
    list.SetSizeDelta({list.SizeDelta().x, height});
    FitRewardRows();
}

void ResultPopup::SetResult() {
    m_IsExtendReward = false;
    btnExtend->SetVisible(false);
    btnAdView->SetVisible(false);
    btnExtend->SetCaption(AppRes::ToFormat(Str::earn_x, AppDef::CountPlayExtendEarn));
    pnlHintEarn->Hide();
    tfTaken->SetActive(false);
    if (auto* taken = tfTaken->Find("label"))
        taken->Get<Label>()->SetText(AppRes::ToFormat(Str::format_x_num, AppDef::CountPlayExtendEarn));

    pnlResult->Show();
    pnlResult->GetObject().SetAnchoredPosition({0, m_PosResultYPosStart});
    pnlResult->GetObject().SetLocalScale(Vec3(1));
    for (int index = 0; Image * star : Stars()) {
        const bool isEarned = index++ < m_ResultInfo.CountStars;
        star->SetSprite(
            ResManager::Instance().GetSysImage(isEarned ? AppDef::SysImage_KeyStarOn : AppDef::SysImage_KeyStarOff));
        star->SetColor(AppDef::ColorInvisible);
    }

    pnlGuards->Hide();
    pnlReward->Hide();
    SetEarnings(m_ResultInfo);
}

Routine ResultPopup::Reveal(bool canAd, bool canExtend, Action onNext) {
    co_await WaitFor(PlayShowScore());
    onNext();
    Lock();
    co_await WaitFor(PlayShowReward());
    pnlGuards->Show();
    CountUpGuardExp();
    if (!m_RewardPanels.empty()) co_await WaitFor(PlayRewardOpen());
    SetDecideButton(canAd, canExtend);
    Unlock();
    OfferEarn(TutorialStep::Play_Victory);
}

Tween ResultPopup::PlayShowScore() {
    const float life = m_ResultInfo.HeroLife, exchange = TimeGaugeExchange * imgLifeGauge->FillAmount();
    const auto showScore = [this, life](float score) {
        imgLifeGauge->SetFillAmount(life - score);
        imgScoreGauge->SetFillAmount(score);
    };
    showScore(0);
    imgLifeShade->SetFillAmount(life);
    Tween score = Sequence(*this).Append(TweenValue(*this, 0.f, life, exchange, showScore).SetEase(Ease::Linear));

    const float start = exchange + TimeStarDelay;
    for (int index = 0; Image * star : Stars()) {
        star->GetObject().SetLocalScale(ScaleStarStart);
        score.Insert(start, TweenAlpha(*star, 1, TimeStar).SetEase(Ease::OutQuart));
        score.Insert(index == 0 ? start : start + TimeStarDelay,
                     TweenScale(star->GetObject(), Vec3(1), TimeStar).SetEase(Ease::OutBack));
        const Sound sound = index < m_ResultInfo.CountStars ? Sound::ItemGet : Sound::Miss;
        score.Insert(start + TimeStar + TimeStarDelay * static_cast<float>(index++),
                     Sequence(*this).AppendCallback([sound] { AppRes::Play(sound); }));
    }
    return score.Unscaled();
}

// The score block's place and scale once it has moved up, and the earnings' place below it. They are the same for
// every win, the first with its lesson or any later one, so that the earn button is always found at one place.
std::pair<Vec2, float> ResultPopup::PlaceForLesson() {
    Object& rewards = pnlReward->GetObject();
    Object& score = pnlResult->GetObject();
    const Vec2 lift(0, m_TallGrow / 2 - m_ListShrink);
    const std::pair<Vec2, float> rest{Vec2(0, m_PosResultYPosNext) + lift, 1};
    rewards.SetAnchoredPosition(m_RewardPosition + lift);

    Layout::Rebuild(GetObject());
    // World lengths over this are the popup's own.
    const float unit = std::max(GetObject().WorldScale().y, 1e-6f);
    const float rise = m_LessonClearance - (tfButtons->WorldRect().min.y - GetObject().WorldRect().min.y) / unit;
    if (rise <= 0) return rest;
    rewards.SetAnchoredPosition(m_RewardPosition + lift + Vec2(0, rise));

    // The block rises a little and shrinks about the top of its ribbon, which stands above it, so that its lower edge
    // rises as far as the earnings do.
    const Rect block = score.WorldRect();
    float top = block.Max().y;
    if (const Object* ribbon = score.Find("ribbon")) top = std::max(top, ribbon->WorldRect().Max().y);
    const float height = (top - block.min.y) / unit, aboveMiddle = (top - block.Center().y) / unit;
    const float lessonLift = std::min(m_LessonLift, rise);
    const float scale = std::max(m_LessonScaleMin, 1 - (rise - lessonLift) / height);
    return {{0, rest.first.y + lessonLift + aboveMiddle * (1 - scale)}, scale};
}

Tween ResultPopup::PlayShowReward() {
    pnlReward->Show();
    pnlReward->SetAlpha(0);
    const auto [place, scale] = PlaceForLesson();
    return Sequence(*this)
        .AppendInterval(TimeIdleVictory)
        .Append(TweenAnchoredPosition(pnlResult->GetObject(), place, TimeMove).SetEase(Ease::OutQuart))
        .Join(TweenScale(pnlResult->GetObject(), {scale, scale, 1}, TimeMove).SetEase(Ease::OutQuart))
        .Append(TweenAlpha(*pnlReward, 1, TimeFade).SetEase(Ease::Linear))
        .Join(TweenColor(*imgPopupBG, GameSettings::Instance()->UIColorPopupBG, TimeFade).SetEase(Ease::Linear))
        .Unscaled();
}

Tween ResultPopup::PlayRewardOpen() {
    Tween open = Sequence(*this).AppendInterval(TimeOpen);
    for (const Handle<RewardPanel>& panel : m_RewardPanels) {
        open.AppendCallback([panel] {
            AppRes::Play(Sound::ItemGet);
            Sparkle(*panel);
            panel->OpenReward();
        });
        open.AppendInterval(DelayOpen);
    }
    return open.Unscaled();
}

void ResultPopup::SetDecideButton(bool canAd, bool canExtend) {
    const bool hasOffer = HasOffer(canAd, canExtend);
    btnExtend->SetVisible(hasOffer && canExtend);
    btnAdView->SetVisible(hasOffer && !canExtend);
    pnlHintEarn->SetVisible(hasOffer);
    pnlHintEarn->SetLabel(
        AppRes::ToFormat(canExtend ? Str::hint_earn_ex : Str::hint_earn_ad, AppDef::CountPlayExtendEarn));
}

void ResultPopup::RequestExtension(UISoundButton& button, const ExtendRequest& request) {
    Lock();
    button.SetVisible(false);
    pnlHintEarn->Hide();
    request(m_ResultInfo, Bind(*this, [this](bool isGranted) {
                m_IsExtendReward = isGranted;
                if (isGranted) {
                    SetEarnRateUp(AppDef::CountPlayExtendEarn);
                    // The taken offer's row shows a tick, so that no empty band lies above the earn button.
                    tfTaken->SetActive(true);
                }
                Unlock();
            }));
}

void ResultPopup::SetEarnRateUp(int rate) {
    const std::int64_t gold = m_ResultInfo.gold;
    pnlGold->SetCountLabel(AppRes::ToText(Str::format_number), gold, gold * rate, TimeCountUpGold, {});
    CountUpGuardExp(rate);
    for (const auto& panel : m_RewardPanels) {
        RewardInfo reward = panel->GetRewardInfo();
        if (reward.kind() != RewardInfo::Kind::Gold) continue;
        reward.gold *= rate;
        panel->SetReward(reward);
        Sparkle(*panel);
    }
}

}  // namespace loam
