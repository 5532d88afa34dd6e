// Runs the steps of a script in order. It moves the pointer and the camera and plays sounds itself, and hands talk and
// picture steps to its host. Steps that finish at once run in the same frame.
#pragma once

#include "engine/scene/Component.h"
#include "screens/events/EventScript.h"

namespace loam {

class EventController : public Component {
public:
    // The run waits until the host has called `next`.
    using OnEventAction = std::function<void(const EventAction& action, Action next)>;

    void StartEventAction(std::vector<EventAction> eventActions, OnEventAction onEventAction, Action onSkipAction,
                          Action onComplete);

    // From a Skip until the next run starts.
    bool IsSkip() const { return m_IsSkip; }
    void Skip();

private:
    Routine WaitForEventAction(std::vector<EventAction> eventActions, OnEventAction onEventAction, Action onComplete);

    Action m_OnSkipAction;
    bool m_IsSkip = false;
};

}  // namespace loam
