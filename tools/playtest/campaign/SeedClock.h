// How much later than the others a campaign's wall clock begins, by its seed.
#pragma once

#include <cstdint>

namespace loam::playtest {

// The board deals from a generator seeded by the wall clock's milliseconds, which the virtual clock would show every
// campaign alike at the same point of play, as when each begins on the same prepared save. Each seed begins a few
// milliseconds later, so that it deals boards of its own; a thousand seeds in a row differ. The offset stays under a
// second of a clock that begins on a whole second, so that the dates and the times that a save and the game show are
// those of every other campaign, whatever the seed.
inline double SeedClockOffset(std::uint32_t seed) {
    return 0.001 * static_cast<double>(seed % 1000);
}

}  // namespace loam::playtest
