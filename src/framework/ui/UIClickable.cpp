/*
 * Turns pointer calls into events and runs one coroutine per press: KeepDown reports the progress,
 * announces the hold, then hands over to Repeat for the ticks. Exit, release and Disabled all meet
 * in EndKeepDown, where m_IsKeepDown limits OnKeepDownEnded to presses that were accepted.
 */
#include "framework/ui/UIClickable.h"

#include "engine/time/Time.h"

namespace loam {
namespace {

// Any positive wait lasts a frame at least.
constexpr float ShortestRepeat = 0.001f;

}  // namespace

LOAM_REGISTER(UIClickable);

void UIClickable::Click() {
    PointerEvent none;
    if (CanReaction()) OnPointerClick(none);
}

void UIClickable::OnPointerEnter(PointerEvent&) {
    EndKeepDown();
}

void UIClickable::OnPointerExit(PointerEvent&) {
    EndKeepDown();
    onPointerExit(*this);
}

void UIClickable::OnPointerDown(PointerEvent& event) {
    if (!CanReaction()) return;
    onPointerDown(*this);
    onPointerDownEv(*this, event);
    // A handler above may have hidden or disabled the control. Disabled has then already run and
    // would not end a hold started now.
    if (!IsActiveAndEnabled()) return;
    m_IsKeepDown = true;
    m_KeepDown.Stop();
    m_KeepDown = StartRoutine(KeepDown());
}

void UIClickable::OnPointerUp(PointerEvent&) {
    EndKeepDown();
    if (CanReaction()) onPointerUp(*this);
}

void UIClickable::OnPointerClick(PointerEvent&) {
    if (CanReaction()) ActionClickEvent();
}

void UIClickable::EndKeepDown() {
    m_KeepDown.Stop();
    if (m_IsKeepDown) OnKeepDownEnded();
    m_IsKeepDown = false;
}

Routine UIClickable::KeepDown() {
    OnKeepDownPrepare();
    const float length = m_TimeKeepDown;
    // With a length of 2 and 0.5 seconds gone the hook gets 0.25. A length of 0 skips the loop,
    // and with it the division.
    for (float wait = length; wait > 0;) {
        OnKeepDownWait(1 - Clamp01(wait / length));
        wait -= Time::UnscaledDelta();
        co_await NextFrame();
    }
    co_await NextFrame();
    OnKeepDownWait(1);
    OnKeepDownStart();
    onKeepDown(*this);
    // Tested once per hold, so a handler added later in the same hold gets no ticks.
    if (onKeepDownInterval) co_await Repeat();
}

Routine UIClickable::Repeat() {
    float step = 1;
    for (double stepSince = Time::Real();;) {
        co_await RealSeconds(std::max(m_KeepDownInterval, ShortestRepeat));
        // With the default fields the step is 1 at first, 10 after about 5 seconds and 100 after
        // about 10.
        if (m_KeepDownScaleupInterval > 0 && Time::Real() - stepSince >= m_KeepDownScaleupInterval) {
            stepSince = Time::Real();
            step *= m_KeepDownScaleUp;
        }
        onKeepDownInterval(*this, step);
    }
}

}  // namespace loam
