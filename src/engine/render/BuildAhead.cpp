/*
 * Keeps one Progress per run, which Request marks and Update hands out for changing.
 */
#include "engine/render/BuildAhead.h"

#include <chrono>

#include "engine/core/PerRun.h"

namespace loam::BuildAhead {

void Request() {
    Progress& progress = Update();
    // Only the first request sets the time.
    if (std::exchange(progress.isRequested, true)) return;
    progress.requestedAt = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const Progress& Current() {
    return Update();
}

Progress& Update() {
    return PerRun<Progress>();
}

}  // namespace loam::BuildAhead
