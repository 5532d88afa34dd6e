#include <gtest/gtest.h>

#include "harness/Climb.h"

namespace loam::playtest {
namespace {

// `won` and `lost` plays of one level of an area with `levels` levels.
void Add(std::vector<StagePlay>& plays, int area, int levels, int level, int won, int lost) {
    for (int i = 0; i < won + lost; ++i)
        plays.push_back({.area = area, .level = level, .levels = levels, .isWon = i < won, .seconds = 60, .gold = 100});
}

TEST(ClimbTest, TheWorstStageAndTheSteepestStepBetweenAreas) {
    std::vector<StagePlay> plays;
    for (int level = 1; level <= 3; ++level) Add(plays, 1, 3, level, 4, 0);
    // Only levels 3 to 5 are the end of area 2: the defeats of level 2 count towards its start alone.
    Add(plays, 2, 5, 1, 3, 1);
    Add(plays, 2, 5, 2, 1, 3);
    Add(plays, 2, 5, 3, 4, 0);
    Add(plays, 2, 5, 4, 4, 0);
    Add(plays, 2, 5, 5, 3, 1);
    // Area 3 is missing, so area 4 comes next.
    Add(plays, 4, 6, 1, 2, 2);
    Add(plays, 4, 6, 2, 2, 2);

    const ClimbFigures figures = MeasureClimb(plays);
    EXPECT_DOUBLE_EQ(figures.worstStageLossPct, 75);
    EXPECT_EQ(figures.worstArea, 2);
    EXPECT_EQ(figures.worstLevel, 2);
    // From 0 of 12 to 4 of 12 into area 2, and from 1 of 12 to 4 of 8 into area 4.
    EXPECT_DOUBLE_EQ(figures.areaStepPct, 50 - 100.0 / 12);
    EXPECT_EQ(figures.stepArea, 2);
    EXPECT_EQ(figures.zeroGoldWins, 0);
    EXPECT_EQ(figures.nextArea, 4);
    EXPECT_NE(DescribeLosses(plays).find("\narea 2 defeats:  1 25% of 4  2 75% of 4  3 0% of 4"), std::string::npos);
}

TEST(ClimbTest, AnEasierNextAreaIsANegativeStepAndOneAreaHasNone) {
    std::vector<StagePlay> plays;
    Add(plays, 1, 3, 1, 1, 1);
    EXPECT_DOUBLE_EQ(MeasureClimb(plays).areaStepPct, 0);
    EXPECT_EQ(MeasureClimb(plays).stepArea, 0);
    Add(plays, 2, 5, 1, 3, 1);
    EXPECT_DOUBLE_EQ(MeasureClimb(plays).areaStepPct, -25);
    EXPECT_EQ(MeasureClimb(plays).stepArea, 1);
    EXPECT_DOUBLE_EQ(MeasureClimb({}).worstStageLossPct, 0);
}

TEST(ClimbTest, OnlyWinsWithoutGoldCount) {
    std::vector<StagePlay> plays;
    Add(plays, 1, 3, 1, 2, 2);
    plays[0].gold = 0;
    plays[3].gold = 0;
    EXPECT_EQ(MeasureClimb(plays).zeroGoldWins, 1);
}

TEST(ClimbTest, StarSharesCountOnlyWins) {
    std::vector<StagePlay> plays;
    Add(plays, 1, 3, 1, 2, 1);
    Add(plays, 2, 3, 1, 2, 0);
    // Area 1: three stars untouched, three stars struck, and a defeat; area 2: two stars, one star after a continue.
    plays[0].stars = 3;
    plays[0].isHeroWhole = true;
    plays[1].stars = 3;
    plays[3].stars = 2;
    plays[4].stars = 1;
    const ClimbFigures figures = MeasureClimb(plays);
    EXPECT_DOUBLE_EQ(figures.threeStarPct, 50);
    EXPECT_DOUBLE_EQ(figures.untouchedPct, 25);
    EXPECT_EQ(DescribeStars(plays),
              "three stars / hero untouched of the wins by area:  1 100%/50% of 2  2 0%/0% of 2\n");
    EXPECT_DOUBLE_EQ(MeasureClimb({}).threeStarPct, 0);
}

}  // namespace
}  // namespace loam::playtest
