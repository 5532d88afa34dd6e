/*
 * Moves a number and a bar towards a value that is stored at once, while the tweens change only
 * what is shown. GaugePanel lets CountingPanel clamp and count first, then derives its fill from
 * the result.
 */
#include "framework/ui/GaugePanel.h"

#include "framework/core/AppRes.h"

namespace loam {

LOAM_REGISTER(CountingPanel);
LOAM_REGISTER(GaugePanel);
LOAM_REGISTER(FillGaugePanel);

void CountingPanel::SetVisibleText(bool isVisible) {
    if (m_Label) m_Label->SetEnabled(isVisible);
}

void CountingPanel::SetValueMax(int value, int max, float duration) {
    // The maximum goes first because SetValue clamps to it. SetValue is virtual, so on a
    // GaugePanel this moves the bar too.
    m_GaugeMax = max;
    SetValue(value, duration);
}

void CountingPanel::SetValue(int value, float duration) {
    m_Count.Kill();
    // With a maximum of 100, a value of 120 is stored as 100. The count starts from the value
    // stored before, even if its own motion had not finished.
    const int old = std::exchange(m_GaugeNow, m_GaugeMax > 0 ? std::clamp(value, 0, m_GaugeMax) : value);
    if (duration <= 0) return ShowValue(m_GaugeNow);
    const float seconds = m_GaugeMax > 0 ? TimeCountDisp : duration;
    m_Count = TweenValue(*this, old, m_GaugeNow, seconds, [this](int shown) { ShowValue(shown); }).Unscaled();
}

void CountingPanel::ShowValue(int value) {
    if (!m_Label) return;
    // Both numbers of "value/max" are grouped as a lone number is, so that a goal of a thousand reads as it does in
    // the text beside it.
    m_Label->SetText(m_GaugeMax > 0 ? AppRes::ToFormat(AppRes::Str::format_val_max, AppRes::ToNumber(value),
                                                       AppRes::ToNumber(m_GaugeMax))
                                    : AppRes::ToNumber(value));
}

void GaugePanel::SetValue(int value, float duration) {
    m_Fill.Kill();
    CountingPanel::SetValue(value, duration);
    if (GaugeMax() <= 0 || !imgGauge) return;
    // 30 of 120 gives 0.25; without the casts the integer division would give 0.
    const float end = static_cast<float>(GaugeNow()) / static_cast<float>(GaugeMax());
    if (duration <= 0) return imgGauge->SetFillAmount(end);
    const auto show = [image = imgGauge](float fill) { image->SetFillAmount(fill); };
    m_Fill = TweenValue(*imgGauge, imgGauge->FillAmount(), end, TimeCountDisp, show).SetEase(Ease::OutExpo).Unscaled();
}

void GaugePanel::SetFillText(float fill, std::string text) {
    // Both tweens must stop, or their next step would overwrite the given text and fill. The
    // stored value and maximum stay as they were.
    m_Count.Kill();
    m_Fill.Kill();
    if (m_Label) m_Label->SetText(std::move(text));
    if (imgGauge) imgGauge->SetFillAmount(fill);
}

void FillGaugePanel::SetFillAmount(float amount) {
    if (imgFillGauge) imgFillGauge->SetFillAmount(amount);
}

}  // namespace loam
