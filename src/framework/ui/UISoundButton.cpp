/*
 * Adds sounds and a blink wobble to the base button by overriding its hooks. StartBlink stores the
 * scale that UpdateBlink multiplies and EndBlink restores, so they must run in that order. The
 * hold variation drives its gauge from the keep-down hooks.
 */
#include "framework/ui/UISoundButton.h"

namespace loam {
namespace {

constexpr float WobbleScale = 1.1f, WobbleSwing = 0.1f, WobbleStep = 0.6f;

}  // namespace

LOAM_REGISTER(UISoundButton);
LOAM_REGISTER(NoticeButton);
LOAM_REGISTER(UILabelButton);
LOAM_REGISTER(SelectIndexButton);
LOAM_REGISTER(KeepdownButton);

void UISoundButton::OnPointerClick(PointerEvent& event) {
    // A click the button can't react to is silent, but still reaches the base class.
    if (CanReaction()) AppRes::Play(m_SoundClick);
    UIButton::OnPointerClick(event);
}

void UISoundButton::ChangeFocus(bool isFocused) {
    UIButton::ChangeFocus(isFocused);
    if (isFocused) AppRes::Play(m_SoundFocus);
}

void UISoundButton::StartBlink() {
    m_SizeBackup = GetObject().LocalScale();
    m_BlinkFrame = 0;
}

void UISoundButton::UpdateBlink() {
    // The phase grows by 0.6 radians a call, so one swing takes about 10.5 calls. At a sine of 1
    // the stored scale is multiplied by 1.0 across and 1.2 up, at -1 the other way round.
    m_BlinkFrame += WobbleStep;
    const float swing = std::sin(m_BlinkFrame) * WobbleSwing;
    GetObject().SetLocalScale(m_SizeBackup * Vec3(WobbleScale - swing, WobbleScale + swing, 1));
}

void UISoundButton::EndBlink() {
    GetObject().SetLocalScale(m_SizeBackup);
}

void SelectIndexButton::SetSelected(bool isSelected) {
    m_IsSelected = isSelected;
    if (imgSelect) imgSelect->GetObject().SetActive(isSelected);
}

void SelectIndexButton::Started() {
    UISoundButton::Started();
    SetSelected(m_IsSelected);
}

void KeepdownButton::Started() {
    UISoundButton::Started();
    ShowGauge(false);
}

void KeepdownButton::OnKeepDownWait(float t) {
    if (pnlKeepdownGauge) pnlKeepdownGauge->SetFillAmount(t);
}

void KeepdownButton::OnKeepDownStart() {
    m_HideGauge = DelayedCall(*this, TimeKeepDown(), [this] { ShowGauge(false); });
}

void KeepdownButton::OnKeepDownEnded() {
    // Without this, a pending delay could hide the gauge of the next press.
    m_HideGauge.Kill();
    ShowGauge(false);
}

void KeepdownButton::ShowGauge(bool isVisible) {
    if (pnlKeepdownGauge) pnlKeepdownGauge->SetVisible(isVisible);
}

}  // namespace loam
