/*
 * Runs both of the panel's motions through FadeIn, which keeps a single tween that the callers
 * then shape with easing, loops or a flash.
 */
#include "framework/ui/BlinkPanel.h"

namespace loam {
namespace {

constexpr float TimeBlink = 0.5f, TapAlphaMin = 0.2f, TapAlphaMax = 1, TimeFlashing = 0.5f;
constexpr int CountFlash = 7;

}  // namespace

LOAM_REGISTER(BlinkPanel);

void BlinkPanel::PlayTapBlink() {
    Show();
    FadeIn(TapAlphaMin, TimeBlink).SetEase(Ease::OutCubic).SetLoops(Forever, LoopType::Yoyo);
}

void BlinkPanel::PlayTapFlash(Action onComplete) {
    FadeIn(0, TimeFlashing).SetFlash(CountFlash).OnComplete(std::move(onComplete));
}

Tween BlinkPanel::FadeIn(float from, float seconds) {
    // Killed before the alpha is set, or the old tween could overwrite the new start.
    m_Blink.Kill();
    SetAlpha(from);
    m_Blink = TweenValue(*this, from, TapAlphaMax, seconds, [this](float alpha) { SetAlpha(alpha); });
    return m_Blink.Unscaled();
}

}  // namespace loam
