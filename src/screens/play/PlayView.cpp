/*
 * Shows the battle's state over the field and plays the banners that end a stage. PreparePlay has
 * to come first, since it sets the gimmick fields that later calls read. Battle events then send
 * an icon or a spark from the place they happened to its counter, and the counter changes only
 * when that arrives. The life gauge instead changes at once, with a flash on every loss. Both
 * banners share one tween and ignore the time scale, because the presenter stops time around them.
 */
#include "screens/play/PlayView.h"

#include "battle/control/GameMaster.h"
#include "battle/control/SkillMaster.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ResManager.h"
#include "framework/core/SoundPlayer.h"

namespace loam {
namespace {

using AppRes::Sound;
using AppRes::Str;

// The flash's opacity with no life left, and with all of it.
constexpr float MaxFillDamage = 120 / 255.f, MinFillDamage = 40 / 255.f;
// The alert begins strictly below a quarter: at 0.25 a loss flashes once, at 0.24 the flash goes
// on.
constexpr float TimeFillDamage = 0.3f, AlertFillThreachold = 0.25f;

constexpr int CountCoinEffect = 10;
constexpr float TimeGoldAdd = 0.5f, TimeCoinMove = 0.6f, TimeCoinDelay = 0.05f;
constexpr float StartDropIconScale = 0.5f, StartGimmickIconScale = 1, DelayGimmickIconMove = 0.6f, TimeItemMove = 0.6f;
constexpr float TimeSkillPointAdd = 0.5f, TimeParticleEffect = 0.5f;

// The result is asked for 2.5 seconds after a victory: 1 of waiting, 0.5 for the banner to come in
// and 1 to look at it. A failure takes 0.5 and 1, so 1.5.
constexpr float WaitFinishStart = 1, TimeVictoryFade = 0.5f, VictoryMoveY = 85, WaitToFinish = 1;
constexpr Vec3 ScaleFailStart{2, 2, 1};
constexpr float TimeFailedFade = 0.5f, TimeFailedInterval = 1;

// Looked up at each use rather than kept, so the next count follows a change of language.
std::string NumberFormat() {
    return AppRes::ToText(Str::format_number);
}

Vec3 IconPosition(const UICaptionLabelPanel& counter) {
    return counter.Icon()->GetObject().Position();
}

}  // namespace

LOAM_REGISTER(PlayView);

void PlayView::Started() {
    // Views that open later would cover the share button, so it is brought to the front again
    // whenever the order of siblings changes.
    UIView::onChangeSibiling().Add(*this, [this] { btnShare->GetObject().BringToFront(); });
    btnShare->onClick.Add(*this, [this] { onShare(); });
    btnPause->onClick.Add(*this, [this] { onPause(); });
}

std::optional<float> PlayView::LowerEdgeOfCounters() const {
    const Canvas* canvas = GetObject().GetInParents<Canvas>();
    if (!canvas) return std::nullopt;
    // World y grows upwards, so the lowest edge is the smallest bottom among the counters and
    // buttons that are active. Hidden ones are left out, such as the gimmick counter in a stage
    // without one.
    std::optional<float> lowest;
    for (const Object* counter : std::initializer_list<const Object*>{
             btnShare ? &btnShare->GetObject() : nullptr, btnPause ? &btnPause->GetObject() : nullptr, imgLife.Get(),
             pnlGold ? &pnlGold->GetObject() : nullptr, pnlChest ? &pnlChest->GetObject() : nullptr,
             pnlGimmick ? &pnlGimmick->GetObject() : nullptr})
        if (counter && counter->IsActiveInHierarchy())
            lowest = std::min(lowest.value_or(counter->WorldRect().min.y), counter->WorldRect().min.y);
    if (!lowest) return std::nullopt;
    // The gap is taken off in world units before the conversion. A point that lands at 1500 pixels
    // on a screen 2000 high gives 0.75.
    return canvas->WorldToScreen(Vec3(0, *lowest - m_CountersGap, 0)).y / static_cast<float>(Screen::Size().y);
}

void PlayView::PreparePlay(int gimmickIconId, int gimmickNeedCount) {
    pnlVictory->Hide();
    pnlFailed->Hide();
    SetVictoryEffects(false);
    pnlSkillGauge->SetValueMax(0, SkillMaster::SkillGaugeMax);
    pnlGold->SetCountLabel(NumberFormat(), 0);
    pnlChest->SetCountLabel(NumberFormat(), 0);

    // These three fields must be set before SetGimmickCount and SetPlayUIVisible below, which read
    // them for the label and for whether the counter shows at all.
    m_UseGimmickCounter = gimmickIconId > 0 && gimmickNeedCount > 0;
    m_GimmickIconId = gimmickIconId;
    m_GimmickNeedCount = gimmickNeedCount;
    if (m_UseGimmickCounter) pnlGimmick->SetIcon(ResManager::Instance().GetGimmickSmallIcon(gimmickIconId));
    SetGimmickCount(0);

    HideTutorialMask();
    StopDamageFill();
    SetPlayUIVisible(true);
    // A full gauge can never count as a loss, so this fills it without a flash.
    SetLifeGauge(1);
}

// The share button is not touched here, so it stays available while a banner plays.
void PlayView::SetPlayUIVisible(bool isVisible) {
    btnPause->SetVisible(isVisible);
    imgLife->SetActive(isVisible);
    pnlSkillGauge->SetVisible(isVisible);
    pnlGold->SetVisible(isVisible);
    pnlChest->SetVisible(isVisible);
    pnlGimmick->SetVisible(isVisible && m_UseGimmickCounter);
}

void PlayView::SetLifeGauge(float fill) {
    if (fill < imgLifeGauge->FillAmount())
        PlayDamageFill(fill);
    else if (fill >= AlertFillThreachold)
        StopDamageFill();
    imgLifeGauge->SetFillAmount(fill);
}

void PlayView::PlayDamageFill(float fill) {
    // A flash in progress is left to run, so a quick series of losses does not keep throwing it
    // back to transparent.
    if (m_SeqFillDamage.IsPlaying()) return;
    imgFillDamage->SetEnabled(true);
    imgFillDamage->SetAlpha(0);
    // Less life gives a stronger flash: opacity is 80/255 at half life and nears 120/255 towards
    // none. Two yoyo loops fade in and out once, in 0.6 seconds. The endless one never completes,
    // so only StopDamageFill ends it.
    m_SeqFillDamage = TweenAlpha(*imgFillDamage, Lerp(MaxFillDamage, MinFillDamage, Clamp01(fill)), TimeFillDamage)
                          .SetEase(Ease::OutQuart)
                          .SetLoops(fill < AlertFillThreachold ? Forever : 2, LoopType::Yoyo)
                          .Unscaled()
                          .OnComplete([this] { StopDamageFill(); });
}

void PlayView::StopDamageFill() {
    m_SeqFillDamage.Kill();
    // Killing the tween can leave the image at any opacity, so it is switched off as well.
    imgFillDamage->SetEnabled(false);
}

void PlayView::SetGimmickCount(int count) {
    if (m_UseGimmickCounter) pnlGimmick->SetLabel(AppRes::ToFormat(Str::format_val_max, count, m_GimmickNeedCount));
}

UIMoveIconEffect* PlayView::TakeIcon(const Sprite* sprite) {
    UIMoveIconEffect* icon = m_UIEffector->AssignIconMoveEffect();
    // The size is set after the sprite, as a pooled icon may still have the size of the one it
    // carried before.
    return icon && !icon->IsVisible() ? &icon->SetIcon(sprite).SetIconNativeSize() : nullptr;
}

void PlayView::SetCoinUIEffectFromPuzzle(const Vec3& posPuzzle, int gold) {
    const Vec3 posUI = m_UIEffector->PuzzleCamPosToUIPos(posPuzzle);
    float delay = 0;
    for (int i = 0; i < CountCoinEffect; ++i) {
        UIMoveIconEffect* coin = TakeIcon(ResManager::Instance().GetCoinIcon());
        if (!coin) continue;
        // Only the first coin sets the label, so ten arrivals do not restart the count. It lands
        // after 0.6 seconds and the count runs to 1.1; the last coin leaves at 0.45 and lands at
        // 1.05, so both end nearly together.
        const auto onArrive = [this, gold, isFirst = i == 0] {
            AppRes::Play(Sound::Coin);
            if (isFirst) pnlGold->SetCountLabel(NumberFormat(), gold, TimeGoldAdd, {});
        };
        coin->SetDelay(delay).Show(
            posUI, IconPosition(*pnlGold), TimeCoinMove, [] { AppRes::Play(Sound::Coin); }, onArrive);
        // Reached only for coins that fly, so a skipped one leaves no hole in the stream.
        delay += TimeCoinDelay;
    }
}

void PlayView::FlyItem(const Sprite* sprite, float startScale, const Vec3& posUI, const UICaptionLabelPanel& counter,
                       Action onArrive) {
    UIMoveIconEffect* icon = TakeIcon(sprite);
    // Without a free icon the arrival action is dropped too, and the counter keeps its old value
    // for now.
    if (!icon) return;
    icon->SetStartScale(startScale)
        .Show(
            posUI, IconPosition(counter), TimeItemMove, [] { AppRes::Play(Sound::ItemGet); },
            [onArrive = std::move(onArrive)] {
                AppRes::Play(Sound::Earn);
                onArrive();
            });
}

void PlayView::SetDropItemUIEffect(const Vec3& posUI, int count) {
    FlyItem(ResManager::Instance().GetDropItemIcon(), StartDropIconScale, posUI, *pnlChest,
            [this, count] { pnlChest->SetCountLabel(NumberFormat(), count); });
}

void PlayView::SetDropItemUIEffectFromPuzzle(const Vec3& posPuzzle, int count) {
    SetDropItemUIEffect(m_UIEffector->PuzzleCamPosToUIPos(posPuzzle), count);
}

void PlayView::SetDropItemUIEffectFromWorld(const Vec3& posWorld, int count) {
    SetDropItemUIEffect(m_UIEffector->MainCamPosToUIPos(posWorld), count);
}

void PlayView::SetGimmickIconUIEffectFromPuzzle(const Vec3& posPuzzle, int count) {
    // The start is converted now and not after the delay, so a camera that moves in the meantime
    // does not shift it. With the flight the counter changes 1.2 seconds after the event.
    DelayedCall(*this, DelayGimmickIconMove, [this, count, posUI = m_UIEffector->PuzzleCamPosToUIPos(posPuzzle)] {
        FlyItem(ResManager::Instance().GetGimmickIcon(m_GimmickIconId), StartGimmickIconScale, posUI, *pnlGimmick,
                [this, count] { SetGimmickCount(count); });
    });
}

void PlayView::SetSkillPointUIEffectFromPuzzle(const Vec3& posPuzzle, int points) {
    UIParticleEffect* spark = m_UIEffector->AssignParticleEffect();
    if (!spark || spark->IsVisible()) return;
    const auto onArrive = [this, points] {
        AppRes::Play(Sound::ShotMagic);
        // Sparks stand still during a choice of skills, and so may arrive after the gauge has been emptied.
        const GameMaster* battle = GameMaster::Current();
        // If the gauge was emptied while a spark worth a total of 30 was under way, the battle now
        // holds fewer points and the old total is ignored. With 45 held, 30 is still shown, and
        // the later spark brings the rest.
        if (battle && battle->SkillPointNow() >= points) SetSkillPoint(points, TimeSkillPointAdd);
    };
    spark->Show(m_UIEffector->PuzzleCamPosToUIPos(posPuzzle), pnlSkillGauge->Caption()->GetObject().Position(),
                TimeParticleEffect, onArrive);
}

void PlayView::ShowTutorialMask(const Vec3& posFrame, const Vec3& posMask) {
    // The mask gets the conversion along with the board positions. The lambda holds the effector's
    // handle, not the view, and answers with the origin if the effector has gone.
    pnlTutoMask->ShowAt(posFrame, posMask, [effector = m_UIEffector](const Vec3& position) {
        return effector ? effector->PuzzleCamPosToUIPos(position) : Vec3(0);
    });
}

void PlayView::SetVictoryEffects(bool isOn) {
    effConfetti->SetActive(isOn);
    effHalo->SetActive(isOn);
}

void PlayView::ShowSuccess(std::function<void(Action)> onShowResult) {
    Lock();
    SetPlayUIVisible(false);
    SetVictoryEffects(false);
    Object& banner = pnlVictory->GetObject();
    pnlVictory->Show();
    pnlVictory->SetAlpha(0);
    banner.SetLocalPosition(Vec3(0));
    banner.SetLocalScale(Vec3(0));

    // Handed to the result through onShowResult and run from there, by which time the sequence
    // that brought the banner in has completed and its tween can be reused.
    const auto dismiss = [this] {
        m_SeqBanner = Sequence(*this)
                          .Append(TweenAlpha(*pnlVictory, 0, TimeVictoryFade).SetEase(Ease::InQuad))
                          .Join(TweenScale(pnlVictory->GetObject(), Vec3(0), TimeVictoryFade).SetEase(Ease::InBack))
                          .Unscaled()
                          .OnComplete([this] { pnlVictory->Hide(); });
    };
    m_SeqBanner.Kill();
    // Unscaled because time may be stopped at any point here, and is stopped by the result before
    // the banner is dismissed; a scaled tween would freeze. The final callback copies onShowResult
    // and dismiss, which are gone once this method returns.
    m_SeqBanner = Sequence(*this)
                      .AppendInterval(WaitFinishStart)
                      .Append(TweenAlpha(*pnlVictory, 1, TimeVictoryFade).SetEase(Ease::OutQuad))
                      .Join(TweenLocalPosition(banner, {0, VictoryMoveY, 0}, TimeVictoryFade).SetEase(Ease::InOutBack))
                      .Join(TweenScale(banner, Vec3(1), TimeVictoryFade).SetEase(Ease::InOutBack))
                      .AppendCallback([this] {
                          // Confetti and halo wait until the banner has reached its full size, and
                          // the battle music stops with them.
                          SetVictoryEffects(true);
                          SoundPlayer::StopSound(SoundPlayer::Track::BGM);
                      })
                      .AppendInterval(WaitToFinish)
                      .Unscaled()
                      .OnComplete([=, this] { onShowResult(Bind(*this, dismiss)); });
}

void PlayView::PlayFailedDemo(Action onComplete) {
    SetPlayUIVisible(false);
    pnlFailed->Show();
    pnlFailed->SetAlpha(0);
    pnlFailed->GetObject().SetLocalScale(ScaleFailStart);
    m_SeqBanner.Kill();
    // The failing stage has already stopped time, so only an unscaled sequence reaches its end and
    // opens the result.
    m_SeqBanner = Sequence(*this)
                      .Append(TweenAlpha(*pnlFailed, 1, TimeFailedFade).SetEase(Ease::OutQuad))
                      .Join(TweenScale(pnlFailed->GetObject(), Vec3(1), TimeFailedFade).SetEase(Ease::OutBack))
                      .AppendInterval(TimeFailedInterval)
                      .Unscaled()
                      .OnComplete(std::move(onComplete));
}

}  // namespace loam
