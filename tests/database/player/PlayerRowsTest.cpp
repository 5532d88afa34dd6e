/*
 * Checks how player rows answer from their own data and the clock: which stages of an area are
 * open after a result, and when quest and login bonus records count as current or start over.
 * Updates return a new row, which the area case assigns back before the next step, so its results
 * build on each other.
 */
#include <climits>

#include <gmock/gmock.h>

#include "database/player/PlayerTables.h"
#include "framework/util/AppTime.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using testing::ElementsAre;
using PlayerRowsTest = EngineTest;

TEST_F(PlayerRowsTest, StageResultsLeadThroughTheMap) {
    DBTArea area{.reset = 1};
    for (const int level : {1, 1, 2, 2, 3})
        area.stages.push_back({.no = static_cast<int>(area.stages.size()) + 1, .level = level});
    for (const auto& [from, to] : {std::pair(1, 3), {3, 2}, {2, 3}, {2, 4}, {3, 5}, {4, 5}}) area.AddLink(from, to);
    // Six calls leave five links, as {3, 2} and {2, 3} join the same pair.
    EXPECT_EQ(area.links.size(), 5u);
    EXPECT_THAT(area.GetUnlockedStageNos(), ElementsAre(1, 2));

    // A result without stars opens nothing further and leaves just the tried stage open.
    area = area.UpdateStage({.no = 2, .stars = 0});
    EXPECT_THAT(area.GetUnlockedStageNos(), ElementsAre(2));
    EXPECT_TRUE(area.IsNeedReset());
    EXPECT_EQ(area.last_ut, AppTime::UnixTime());

    area = area.UpdateStage({.no = 2, .stars = 2});
    EXPECT_THAT(area.GetUnlockedStageNos(), ElementsAre(3, 4));
    EXPECT_FALSE(area.IsNeedReset());

    area = area.UpdateStage({.no = 5, .stars = 0});
    EXPECT_FALSE(area.IsCleared() || area.IsAllCleared());
    // Stages 1, 3 and 4 have no result, yet stars on the last level clear the area.
    area = area.UpdateStage({.no = 5, .stars = 1});
    EXPECT_TRUE(area.IsCleared() && area.IsAllCleared());
    EXPECT_THAT(area.GetUnlockedStageNos(), ElementsAre());
}

TEST_F(PlayerRowsTest, PeriodsFollowTheCorrectedClock) {
    const DBTQuest quest{1, AppTime::UnixTime(), 3, 2};
    EXPECT_TRUE(quest.IsToday());
    AppTime::Instance().CalcServerTime(quest.quest_ut + TimeUtil::DayToSec(1));
    EXPECT_FALSE(quest.IsToday());
    EXPECT_TRUE(quest.IsThisWeek());
    EXPECT_EQ(quest.WithResetCount(), (DBTQuest{1, quest.quest_ut}));

    EXPECT_EQ((DBTLoginBonus{1, 7, 99, 2}.GetRefreshedRecord()), (DBTLoginBonus{1, 0, 99, 3}));
    // One more than INT_MAX would overflow, so the total goes back to 0.
    EXPECT_EQ(DBTLoginBonus{.total = INT_MAX}.GetRefreshedRecord().total, 0);
}

}  // namespace
}  // namespace loam
