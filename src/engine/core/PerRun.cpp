/*
 * Keeps a stack of clean-ups. Each is taken off before it runs, so one that it registers lands on
 * top and runs next.
 */
#include "engine/core/PerRun.h"

#include <vector>

namespace loam {
namespace {

std::vector<void (*)()>& CleanUps() {
    static std::vector<void (*)()> cleanUps;
    return cleanUps;
}

}  // namespace

void AtRunEnd(void (*cleanUp)()) {
    CleanUps().push_back(cleanUp);
}

void EndRun() {
    while (!CleanUps().empty()) {
        const auto cleanUp = CleanUps().back();
        CleanUps().pop_back();
        cleanUp();
    }
}

}  // namespace loam
