#include <cstdint>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "playtest/campaign/SeedClock.h"

namespace loam::playtest {
namespace {

// The milliseconds that the game reads from a virtual clock that stands at `seconds`.
std::int64_t MillisecondsAt(double seconds) {
    return static_cast<std::int64_t>(seconds * 1000);
}

// A campaign's clock begins on a whole second, as a prepared save's does.
constexpr double Start = 1715774400;

TEST(SeedClockTest, EverySeedKeepsTheSecondAndTheDateOfTheStart) {
    for (const std::uint32_t seed :
         {0u, 1u, 11u, 999u, 1000u, 86'400'000u, 43'200'001u, std::numeric_limits<std::uint32_t>::max()}) {
        const std::int64_t shown = MillisecondsAt(Start + SeedClockOffset(seed));
        EXPECT_EQ(shown / 1000, static_cast<std::int64_t>(Start)) << "seed " << seed;
    }
}

TEST(SeedClockTest, AThousandSeedsInARowReadMillisecondsOfTheirOwn) {
    std::set<std::int64_t> shown;
    for (std::uint32_t seed = 4'000'000'000u; seed < 4'000'001'000u; ++seed)
        shown.insert(MillisecondsAt(Start + SeedClockOffset(seed)));
    EXPECT_EQ(shown.size(), 1000u);
}

}  // namespace
}  // namespace loam::playtest
