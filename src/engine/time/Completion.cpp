#include "engine/time/Completion.h"

namespace loam {
namespace {

// Holds the state by value, so that the waiting routine keeps it alive and never looks into a completion that its
// caller has let go.
template <class State>
Routine WaitFor(std::shared_ptr<const State> state) {
    while (!state->isComplete) co_await NextFrame();
}

}  // namespace

Routine Completion::operator co_await() const {
    return WaitFor(std::shared_ptr<const State>(m_State));
}

}  // namespace loam
