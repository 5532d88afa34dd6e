/*
 * Builds timers out of coroutines. The public functions choose a wait, in scaled, real, frame or
 * fixed-step time, and hand it with the action to After, which awaits it and then calls the
 * action. The two countdowns share one loop and differ only in the clock they pass.
 */
#include "framework/util/TimeEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/time/Time.h"

namespace loam::TimeEvent {
namespace {

// A waitMax of 2 with frames of 0.5 reports 0.75, 0.5, 0.25, 0 and a last 0. A waitMax of 0 skips
// the loop, so nothing is divided by it.
Routine Countdown(Clock clock, float waitMax, OnCountdownEvent onCountdownEvent) {
    for (float wait = waitMax; wait > 0;) {
        wait = std::max(0.f, wait - Time::Delta(clock));
        onCountdownEvent(wait / waitMax);
        co_await NextFrame();
    }
    onCountdownEvent(0);
}

Routine Frames(int count) {
    for (; count > 0; --count) co_await NextFrame();
}

template <class Wait>
Routine After(Wait wait, Action onAction) {
    co_await wait;
    if (onAction) onAction();
}

}  // namespace

Routine ToCountdown(float wait, OnCountdownEvent onCountdownEvent) {
    return Countdown(Clock::Scaled, wait, std::move(onCountdownEvent));
}

Routine ToCountdownUnscale(float wait, OnCountdownEvent onCountdownEvent) {
    return Countdown(Clock::Unscaled, wait, std::move(onCountdownEvent));
}

Routine DelayAction(float wait, Action onAction) {
    return After(Seconds(wait), std::move(onAction));
}

Routine DelayAction(int delay, Action onAction) {
    return After(Frames(delay), std::move(onAction));
}

Routine DelayEndOfFrame(Action onAction) {
    return After(EndOfFrame(), std::move(onAction));
}

Routine DelayFixedUpdate(Action onAction) {
    return After(NextFixedStep(), std::move(onAction));
}

Routine DelayActionUnscaled(float wait, Action onAction) {
    return After(wait > 0 ? RealSeconds(wait) : Frames(1), std::move(onAction));
}

Routine WaitForEndOfAction(std::function<bool()> onAction, Action onFinish) {
    return After(onAction ? Until(std::move(onAction)) : Frames(0), std::move(onFinish));
}

void DelayCall(float wait, Action onAction) {
    // Cuts the wait to whole milliseconds, so 0.0009 becomes 0.
    StartRoutineOn(Application::Current(), After(RealSeconds(std::trunc(wait * 1000) / 1000), std::move(onAction)));
}

}  // namespace loam::TimeEvent
