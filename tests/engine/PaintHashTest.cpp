#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gl/GlStillLayers.h"

namespace loam {
namespace {

// The painter keeps a picture while the hash of all that it was painted from stays, so a byte that the hash passes
// over, in the body or the tail, would leave a changed frame unpainted.
TEST(PaintHash, EveryBitOfEveryLengthCounts) {
    for (size_t size = 0; size <= 80; ++size) {
        std::vector<std::uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + size);
        const size_t whole = HashOf(std::span(bytes));
        const std::vector<std::uint8_t> copy = bytes;
        EXPECT_EQ(whole, HashOf(std::span(copy))) << "of " << size << " bytes";
        std::set<size_t> seen{whole};
        for (size_t at = 0; at < size; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                std::vector<std::uint8_t> changed = bytes;
                changed[at] ^= static_cast<std::uint8_t>(1 << bit);
                EXPECT_TRUE(seen.insert(HashOf(std::span(changed))).second)
                    << "bit " << bit << " of byte " << at << " of " << size;
            }
        }
    }
}

TEST(PaintHash, LengthCounts) {
    const std::vector<std::uint8_t> zeros(100, 0);
    std::set<size_t> seen;
    for (size_t size = 0; size <= zeros.size(); ++size)
        EXPECT_TRUE(seen.insert(HashOf(std::span(zeros).first(size))).second) << size;
}

}  // namespace
}  // namespace loam
