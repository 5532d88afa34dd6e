/*
 * Drives the fade and the scale of popups and of panels that move like them from a value t that
 * runs from 1 down to 0. UIBasePopup only answers the transition calls it is given, while
 * UIPopupPanel runs its own routine in unscaled time and stays locked until that ends. Both
 * multiply the scale they had when created, so an interrupted transition leaves no lasting change
 * of size.
 */
#include "framework/ui/UIBasePopup.h"

#include "framework/util/TimeEvent.h"

namespace loam {
namespace {

constexpr float PopScale = 1.1f;

float ShowScale(float t) {
    // Stays at 1.1 while t is above 0.5, then settles: 1.05 at 0.25 and 1 at 0.
    return Lerp(1.f, PopScale, Clamp01(2 * t));
}

float HideScale(float t) {
    // Swells from 1 to 1.1 as t falls to 0.5, where both branches meet, then shrinks to 0.88 at
    // 0.4 and holds there.
    return t > 0.5f ? Lerp(PopScale, 1.f, Clamp01(2 * t - 1)) : PopScale * 2 * std::max(t, 0.4f);
}

}  // namespace

LOAM_REGISTER(UIBasePopup);
LOAM_REGISTER(UIPopupPanel);

void UIBasePopup::Created() {
    m_ScaleBackup = GetObject().LocalScale();
}

void UIBasePopup::OnShowTransition(float t) {
    SetAlpha(1 - t);
    GetObject().SetLocalScale(m_ScaleBackup * ShowScale(t));
    if (t <= 0) OnEndShowTransition();
}

void UIBasePopup::OnShowed() {
    onShowedPopup();
}

void UIBasePopup::OnHideTransition(float t) {
    SetAlpha(t);
    GetObject().SetLocalScale(m_ScaleBackup * HideScale(t));
}

void UIBasePopup::SetAlpha(float alpha) {
    if (AlphaGroup* group = CanvasGroup()) group->SetAlpha(Clamp01(alpha));
}

void UIPopupPanel::Created() {
    m_ScaleBackup = GetObject().LocalScale();
}

void UIPopupPanel::Show() {
    Lock();
    GetObject().BringToFront();
    UIPanel::Show();
    m_Transition.Stop();
    m_Transition = StartRoutine(Transition(true));
}

void UIPopupPanel::Hide() {
    if (!IsVisible()) return;
    Lock();
    // A stopped routine never reaches its Unlock, so the lock lasts until the new transition is
    // through.
    m_Transition.Stop();
    m_Transition = StartRoutine(Transition(false));
}

void UIPopupPanel::Lock() {
    if (auto* controller = GetObject().Get<UIReactionController>()) controller->Lock();
    m_IsLocked = true;
}

void UIPopupPanel::Unlock() {
    if (auto* controller = GetObject().Get<UIReactionController>()) controller->Unlock();
    m_IsLocked = false;
}

Routine UIPopupPanel::Transition(bool isShow) {
    const float seconds = isShow ? m_WaitShowTransition : m_WaitHideTransition;
    co_await TimeEvent::ToCountdownUnscale(seconds, [this, isShow](float t) {
        SetAlpha(Clamp01(isShow ? 1 - t : t));
        GetObject().SetLocalScale(m_ScaleBackup * (isShow ? ShowScale(t) : HideScale(t)));
    });
    if (!isShow) UIPanel::Hide();
    Unlock();
}

}  // namespace loam
