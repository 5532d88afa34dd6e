/*
 * Turns the pause menu into view while the popup fades in, then blinks the pause panel until the
 * menu leaves. Exit, Help and Config are only reported through onMenuSelect, while Back turns the
 * menu away and then hides the popup.
 */
#include "screens/play/PauseMenu.h"

namespace loam {
namespace {

constexpr float TimeFade = 0.5f, RotateShow = 0, RotateHide = -90;
constexpr float TimeBlink = 1, PauseAlphaMin = 0.2f, PauseAlphaMax = 0.8f;

}  // namespace

LOAM_REGISTER(PauseMenu);

void PauseMenu::Started() {
    btnBack->onClick.Add(*this, [this] { OnBack(); });
    btnExit->onClick.Add(*this, [this] { onMenuSelect(MenuAction::Exit); });
    btnHelp->onClick.Add(*this, [this] { onMenuSelect(MenuAction::Help); });
    btnConfig->onClick.Add(*this, [this] { onMenuSelect(MenuAction::Config); });
}

void PauseMenu::ShowMenu(UIView* parent, Action onClose) {
    pnlPause->SetAlpha(0);
    m_IsEndedTransition = false;
    ShowModal(parent, std::move(onClose));
    PlayMenuFade(RotateHide, RotateShow, [this] {
        // The popup's transition and the turn run side by side. If the transition ended first,
        // OnShowed locked the popup and this releases it; if the turn ends first, there is no such
        // lock to release.
        if (m_IsEndedTransition) Unlock();
        PlayPauseBlink();
    });
}

void PauseMenu::OnShowTransition(float t) {
    SetAlpha(1 - t);
}

void PauseMenu::OnShowed() {
    UIBasePopup::OnShowed();
    if (IsMenuMoving()) Lock();
    m_IsEndedTransition = true;
}

void PauseMenu::OnHideTransition(float t) {
    SetAlpha(t);
}

void PauseMenu::Disabled() {
    // The blink loops forever, so it has to be stopped here.
    m_SeqMenu.Kill();
    m_SeqBlink.Kill();
}

void PauseMenu::PlayMenuFade(float angleFrom, float angleTo, Action onComplete) {
    // Two turns at once would fight over the angle.
    m_SeqMenu.Kill();
    tfMenu->SetLocalRotation(AboutZ(angleFrom));
    m_SeqMenu =
        TweenAngle(*tfMenu, angleTo, TimeFade).SetEase(Ease::InOutBack).Unscaled().OnComplete(std::move(onComplete));
}

void PauseMenu::PlayPauseBlink() {
    m_SeqBlink.Kill();
    pnlPause->SetAlpha(PauseAlphaMin);
    m_SeqBlink = TweenValue(*this, 0.f, PauseAlphaMax, TimeBlink, [this](float alpha) { pnlPause->SetAlpha(alpha); })
                     .SetEase(Ease::OutCubic)
                     .SetLoops(Forever, LoopType::Yoyo)
                     .Unscaled();
}

void PauseMenu::OnBack() {
    // Locked first, so that a second tap cannot restart the turn. Hiding waits until the turn is
    // complete.
    Lock();
    m_SeqBlink.Kill();
    PlayMenuFade(RotateShow, RotateHide, [this] { Hide(); });
}

}  // namespace loam
