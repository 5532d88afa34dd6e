// How steep the climb through the areas is: how often each stage was lost, over one campaign or many. A stage is a
// level of an area's map, whichever template the map put there.
#pragma once

#include <string>
#include <vector>

namespace loam::playtest {

struct StagePlay {
    // `levels` is the area's number of levels; the last holds its final stage.
    int area = 0, level = 0, levels = 0;
    bool isWon = false;
    double seconds = 0;
    // The gold line of a won stage's result, before any doubling.
    int gold = 0;
    // The longest stretch of battle time with one enemy on the field, not the boss, and no
    // small enemy still to come.
    double lastEnemySeconds = 0;
    // When an enemy first struck the hero, -1 for never; and how long the battle went on after the continue, -1
    // without one.
    double firstHeroHitSeconds = -1, continueSeconds = -1;
    // The stars of the result, 0 after a defeat, and whether the hero ended it with its whole life.
    int stars = 0;
    bool isHeroWhole = false;
    // The guards on the board over the looks at the running battle, on the average, and the most at one look.
    double meanGuards = 0;
    int mostGuards = 0;
    // The most enemies that stood alive on the field at one look, and the stage's template.
    int mostEnemies = 0, stageId = 0;
    // The hero's lowest share of its life while the area's boss stood, -1 on a stage without one.
    double bossLowLife = -1;
};

struct ClimbFigures {
    // The highest share of defeats of any stage, in percent, and that stage.
    double worstStageLossPct = 0;
    int worstArea = 0, worstLevel = 0;
    // The largest rise in the share of defeats from an area's last three levels to the first three of the next area
    // that was played, in percentage points, and the areas before and after the step. All 0 with fewer than two areas.
    double areaStepPct = 0;
    int stepArea = 0, nextArea = 0;
    // Won stages whose result showed no gold.
    int zeroGoldWins = 0;
    // The shares of the won stages, in percent, that showed three stars and that left the hero untouched; 0 without
    // a win.
    double threeStarPct = 0, untouchedPct = 0;
};

ClimbFigures MeasureClimb(const std::vector<StagePlay>& plays);

// One line per area: the share of defeats and the number of plays of each level.
std::string DescribeLosses(const std::vector<StagePlay>& plays);

// One line: the shares of each area's won stages that showed three stars and that left the hero untouched.
std::string DescribeStars(const std::vector<StagePlay>& plays);

}  // namespace loam::playtest
