// Random play in search of faults. A run is a row of lives with the seeds N, N + 1 and so on. A life starts from a save
// of its own, depends on nothing but its seed, and ends at its first failure, which is printed with the way to repeat
// it and leaves a picture.
#pragma once

#include <optional>

#include "../Driver.h"

namespace loam::playtest {

// Prints the figures and gives the exit status. Lives save below the data folder, which must be empty. Each life
// starts in a shape of its own drawing, or in the one given.
int RunMonkey(const Driver::Surroundings& surroundings, std::optional<Vec2i> screen, std::int64_t steps,
              bool listControls);

}  // namespace loam::playtest
