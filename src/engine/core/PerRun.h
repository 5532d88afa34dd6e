// State that would otherwise be a mutable static. It is made on first use and destroyed, newest first, when the
// Engine shuts down, so a test can start the game again from nothing.
#pragma once

#include <utility>

namespace loam {

// Registers a clean-up for the end of this run.
void AtRunEnd(void (*cleanUp)());
// Runs the clean-ups, including any that they register.
void EndRun();

namespace detail {
template <class T>
inline T* perRunInstance = nullptr;
}

template <class T>
T& PerRun() {
    if (!detail::perRunInstance<T>) {
        detail::perRunInstance<T> = new T();
        AtRunEnd([] {
            delete detail::perRunInstance<T>;
            detail::perRunInstance<T> = nullptr;
        });
    }
    return *detail::perRunInstance<T>;
}

// The state if it has been made; never makes it.
template <class T>
T* PerRunIfMade() {
    return detail::perRunInstance<T>;
}

}  // namespace loam
