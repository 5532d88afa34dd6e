// For what goes on outside the virtual clock, such as transfers and loading threads.
#pragma once

#include <chrono>
#include <thread>

namespace loam {

// Asks again and again, and gives false when twenty real seconds pass without a yes.
template <class F>
[[nodiscard]] bool Eventually(F isDone) {
    using namespace std::chrono;
    for (const auto end = steady_clock::now() + 20s; steady_clock::now() < end; std::this_thread::sleep_for(1ms))
        if (isDone()) return true;
    return false;
}

}  // namespace loam
