// Something that a routine waits for and a callback reports:
//
//     const Completion adjusted;
//     panel.SetAreas(areas, adjusted.Callback());
//     co_await adjusted;
//
// The routine and the callback share the completion's state, which lives as long as the last of them, so the callback
// is harmless at any time: before the routine waits, after it has ended or been freed, and any number of times. The
// first call completes it; later ones change nothing. Copies share the state. Main thread only.
#pragma once

#include <memory>

#include "engine/time/Routine.h"

namespace loam {

class Completion {
public:
    Completion() : m_State(std::make_shared<State>()) {}

    // Takes and ignores any arguments, so it serves as a callback of any kind.
    auto Callback() const {
        return [state = m_State](auto&&...) { state->isComplete = true; };
    }
    void Complete() const { m_State->isComplete = true; }
    bool IsComplete() const { return m_State->isComplete; }

    // Goes on at once when it is complete, and otherwise among the routines of the first frame that finds it
    // complete: that of the call, when the call comes before the routines' turn, or else the next.
    Routine operator co_await() const;

private:
    struct State {
        bool isComplete = false;
    };
    std::shared_ptr<State> m_State;
};

}  // namespace loam
