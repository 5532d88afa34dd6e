// Small timers. All but DelayCall only make a routine, which does nothing until it is started and never calls its
// action once it is stopped. Actions may be empty.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/time/Routine.h"

namespace loam::TimeEvent {

// Hears the remaining fraction, which runs from 1 to 0.
using OnCountdownEvent = std::function<void(float)>;

// Reports in every frame, the starting one included, and 0 once more in the frame after reaching it.
Routine ToCountdown(float wait, OnCountdownEvent onCountdownEvent);
Routine ToCountdownUnscale(float wait, OnCountdownEvent onCountdownEvent);

// After scaled seconds, or after frames. At 0 or less the action runs inside the call that starts the routine.
Routine DelayAction(float wait, Action onAction);
Routine DelayAction(int delay, Action onAction);
Routine DelayEndOfFrame(Action onAction);
Routine DelayFixedUpdate(Action onAction);
// After real seconds, and never in the starting step.
Routine DelayActionUnscaled(float wait, Action onAction);
// Asks `onAction` at once and then every frame until it answers true.
Routine WaitForEndOfAction(std::function<bool()> onAction, Action onFinish);

// Calls after real seconds, or at once for a wait below a millisecond. The call belongs to the application and cannot
// be cancelled, so Bind the action to whatever it touches.
void DelayCall(float wait, Action onAction);

}  // namespace loam::TimeEvent
