// A wait for routines: it ends once the animator's state has played through, another state has taken over, or the
// animator is gone.
#pragma once

#include <string>

#include "engine/anim/Animator.h"

namespace loam {

// Watches the named state, or else the one that is playing when the wait begins.
inline Routine WaitForAnimation(Handle<Animator> animator, std::string state = {}) {
    if (animator && state.empty()) state = animator->CurrentState();
    while (animator && !state.empty() && animator->CurrentState() == state && animator->NormalizedTime(state) < 1)
        co_await NextFrame();
}

}  // namespace loam
