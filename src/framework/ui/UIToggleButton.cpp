/*
 * Flips the state at once and lets the picture follow. PlaceSwitch does all the moving: a tap
 * calls it from a timed routine, while SetOn and Enabled jump to the end.
 */
#include "framework/ui/UIToggleButton.h"

#include "framework/util/TimeEvent.h"

namespace loam {
namespace {

constexpr float TimeSlide = 0.1f;

}  // namespace

LOAM_REGISTER(UIToggleButton);

void UIToggleButton::SetOn(bool isOn) {
    if (isOn == m_IsToggleOn) return;
    m_Slide.Stop();
    m_IsToggleOn = isOn;
    PlaceSwitch(isOn ? 0 : 1);
}

void UIToggleButton::Enabled() {
    UIButton::Enabled();
    // A slide cut short by a deactivation leaves the parts midway, so they are put in place here.
    if (!m_Slide.IsRunning()) PlaceSwitch(m_IsToggleOn ? 0 : 1);
}

void UIToggleButton::OnPointerClick(PointerEvent& event) {
    if (!CanReaction()) return;
    m_Slide.Stop();
    m_IsToggleOn = !m_IsToggleOn;
    AppRes::Play(m_SoundClick);
    AppRes::Play(AppRes::Sound::Select);
    // t falls from 1 to 0, so turning on runs the position from 1 to 0.
    m_Slide = StartRoutine(
        TimeEvent::ToCountdownUnscale(TimeSlide, [this](float t) { PlaceSwitch(m_IsToggleOn ? t : 1 - t); }));
    UIButton::OnPointerClick(event);
}

void UIToggleButton::PlaceSwitch(float offPosition) {
    // The move is relative: from 0 to 1 with a range of 50 it is -50, and back +50.
    const Vec2 move((m_OffPosition - offPosition) * m_MoveRange, 0);
    m_OffPosition = offPosition;
    if (imgOn) imgOn->SetAlpha(1 - offPosition);
    for (const Image* part : {toggleSwitch.Get(), toggleSwitchBase.Get()})
        if (part) part->GetObject().SetAnchoredPosition(part->GetObject().AnchoredPosition() + move);
}

}  // namespace loam
