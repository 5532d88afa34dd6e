/*
 * Pins the exact numbers of the seeded generator and of the list helpers that draw from it, so
 * that a change to the sequence shows. SeedW holds the latest output, or the seed before any draw,
 * which lets the tests tell whether and how often a call drew.
 */
#include <climits>

#include <gmock/gmock.h>

#include "framework/util/XORandom.h"

namespace loam {
namespace {

using testing::ElementsAre;

// The expected values come from a separate model of the generator in unbounded integers.
TEST(XORandom, RepeatsTheKnownSequences) {
    XORandom rand(100);
    for (const unsigned expected : {635390828u, 156840214u, 62798042u, 62725097u, 3706107097u})
        EXPECT_EQ(rand.NextUInt(), expected);

    rand.Srand(-7);
    for (const int expected : {1, 0, 1, -3, 0, -1, -3, -3, 0, 0}) EXPECT_EQ(rand.Range(-3, 3), expected);
    EXPECT_FLOAT_EQ(rand.Srand(100).Range(0.f, 256.f), 75.744489f);

    std::vector list = {1, 2, 3, 4, 5};
    XORShuffle(list, rand.Srand(100));
    EXPECT_THAT(list, ElementsAre(4, 5, 1, 3, 2));
    // This is the fifth output of seed 100, as listed above, so five elements took five draws.
    EXPECT_EQ(rand.SeedW(), 3706107097u) << "one draw for each element";
}

TEST(XORandom, DrawsOnlyFromARangeThatHoldsSomething) {
    XORandom rand(100);
    EXPECT_EQ(rand.Range(5, 5), 5);
    EXPECT_EQ(rand.Range(5, 3), 5);
    // The width of this range does not fit an int, and it is treated like an empty one: the lower
    // bound comes back without a draw.
    EXPECT_EQ(rand.Range(INT_MIN, INT_MAX), INT_MIN);
    std::vector<int> none;
    XORShuffle(none, rand);
    EXPECT_THROW(GetXORandom(none, rand), std::out_of_range);
    EXPECT_THROW(PickXORandom(none, rand), std::out_of_range);
    EXPECT_EQ(rand.SeedW(), 100u);

    // The upper bound is excluded, so 0 is the only result, yet a draw is spent.
    EXPECT_EQ(rand.Range(0, 1), 0);
    EXPECT_NE(rand.SeedW(), 100u);
}

TEST(XORandom, HandlesTheOutputsAtTheEdgeOfTheSignedRange) {
    // With X at 0, this W steps to the output 0x80000000, and the next to 0x7FFFFFFE.
    EXPECT_EQ(XORandom(0, 0, 0, 0x80001000).Range(0, 1000), 648);
    // 0x7FFFFFFE rounds up to 2^31 as a float, so a float range can reach its upper bound.
    EXPECT_EQ(XORandom(0, 0, 0, 0x7FFFF001).Range(0.f, 256.f), 256);
}

TEST(XORandom, ListHelpersKeepToTheirSlice) {
    XORandom rand(100);
    std::vector list = {1, 2, 3};
    // The 10 reaches past the three elements, and the choice must still fall on one of them.
    EXPECT_EQ(GetXORandom(list, rand, 10), 3);
    EXPECT_EQ(PickXORandom(list, rand.Srand(100)), 3);
    EXPECT_THAT(list, ElementsAre(1, 2));

    int array[] = {0, 1, 2, 3, 4, 5, 6};
    rand.Srand(100).ShuffleArray(array, 1, 5);
    // The five elements from index 1 take the same order as the shuffled list above, and both ends
    // stay in place.
    EXPECT_THAT(array, ElementsAre(0, 4, 5, 1, 3, 2, 6));
}

}  // namespace
}  // namespace loam
