/*
 * Steps the generator and turns its raw bits into bounded integers and floats. A draw takes
 * exactly one step, or none for an empty integer range, so the sequence depends on the calls made
 * before.
 */
#include "framework/util/XORandom.h"

#include <limits>

#include "engine/core/Environment.h"
#include "engine/core/PerRun.h"
#include "framework/util/TimeUtil.h"

namespace loam {
namespace {

struct SharedRandom {
    XORandom generator{static_cast<int>(Env().randomSeed)};
};

}  // namespace

XORandom::XORandom() : XORandom(static_cast<int>(TimeUtil::UnixTimeMs())) {}

XORandom& XORandom::Shared() {
    return PerRun<SharedRandom>().generator;
}

std::uint32_t XORandom::NextUInt() {
    std::uint32_t t = m_X ^ (m_X << 11);
    t ^= t >> 8;
    m_X = m_Y;
    m_Y = m_Z;
    m_Z = m_W;
    return m_W ^= (m_W >> 19) ^ t;
}

int XORandom::Range(int min, int max) {
    // Unsigned throughout, so that a span or a magnitude beyond the signed range wraps instead of overflowing.
    const std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
    if (static_cast<int>(span) < 1) return min;
    const std::uint32_t bits = NextUInt();
    // Negative bits are folded to their magnitude: 0xFFFFFFFD counts as 3, which with min 10 and
    // span 2 gives 11.
    const std::uint32_t magnitude = static_cast<int>(bits) < 0 ? 0u - bits : bits;
    return static_cast<int>(static_cast<std::uint32_t>(min) + magnitude % span);
}

float XORandom::Range(float min, float max) {
    // The largest draws round up to 2^31 as floats, so the unit can reach 1.
    const float unit = static_cast<float>(Range(0, std::numeric_limits<int>::max())) * 0x1p-31f;
    return (max - min) * unit + min;
}

}  // namespace loam
