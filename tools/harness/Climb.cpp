/*
 * Turns a list of stage plays into figures of how hard the areas are. CountByArea sorts the plays
 * into defeats per level of each area, from which MeasureClimb finds the worst stage and the
 * steepest step between neighbouring areas, and DescribeLosses prints its table. Wins gathers
 * stars and untouched heroes from won plays alone, for the whole list or area by area. Nothing is
 * kept between calls, and the plays may come in any order.
 */
#include "harness/Climb.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include <fmt/format.h>

namespace loam::playtest {
namespace {

constexpr int LevelsOfAStep = 3;

struct Count {
    int plays = 0, defeats = 0;

    void Add(const Count& other) {
        plays += other.plays;
        defeats += other.defeats;
    }
    double Percent() const { return plays > 0 ? 100.0 * defeats / plays : 0; }
};

struct Area {
    int levels = 0;
    std::map<int, Count> byLevel;

    // None when no play fell among these levels.
    std::optional<double> Percent(int firstLevel, int lastLevel) const {
        // Plays are pooled before the share is taken: 1 defeat in 1 play and none in 9 give 10%,
        // not the 50% that the mean of the two levels would be.
        Count sum;
        for (const auto& [level, count] : byLevel)
            if (level >= firstLevel && level <= lastLevel) sum.Add(count);
        return sum.plays > 0 ? std::optional(sum.Percent()) : std::nullopt;
    }
};

// The map keeps the areas in the order of their numbers, which MeasureClimb needs to find
// neighbours.
std::map<int, Area> CountByArea(const std::vector<StagePlay>& plays) {
    std::map<int, Area> areas;
    for (const StagePlay& play : plays) {
        Area& area = areas[play.area];
        // Each play carries its area's number of levels, and the largest one seen counts.
        area.levels = std::max(area.levels, play.levels);
        Count& count = area.byLevel[play.level];
        ++count.plays;
        count.defeats += !play.isWon;
    }
    return areas;
}

struct Wins {
    int wins = 0, threeStars = 0, untouched = 0;

    void Add(const StagePlay& play) {
        // Defeats are left out altogether, so both shares are of wins, not of plays.
        if (!play.isWon) return;
        ++wins;
        threeStars += play.stars >= 3;
        untouched += play.isHeroWhole;
    }
    double ThreeStarPct() const { return wins > 0 ? 100.0 * threeStars / wins : 0; }
    double UntouchedPct() const { return wins > 0 ? 100.0 * untouched / wins : 0; }
};

}  // namespace

ClimbFigures MeasureClimb(const std::vector<StagePlay>& plays) {
    ClimbFigures figures;
    figures.zeroGoldWins = static_cast<int>(
        std::ranges::count_if(plays, [](const StagePlay& play) { return play.isWon && play.gold <= 0; }));
    Wins wins;
    for (const StagePlay& play : plays) wins.Add(play);
    figures.threeStarPct = wins.ThreeStarPct();
    figures.untouchedPct = wins.UntouchedPct();

    const std::map<int, Area> areas = CountByArea(plays);
    // A worstArea of 0 means that none is chosen yet, so areas need other numbers. The first stage
    // is taken even at 0%, and among equals the lowest area and level stay.
    for (const auto& [id, area] : areas)
        for (const auto& [level, count] : area.byLevel)
            if (!figures.worstArea || count.Percent() > figures.worstStageLossPct) {
                figures.worstStageLossPct = count.Percent();
                figures.worstArea = id;
                figures.worstLevel = level;
            }

    // Kept empty rather than 0 at first, because the largest step can be a fall: from 30% to 20%
    // is -10.
    std::optional<double> largestStep;
    // Each area with the one before it, of which an empty or single list has none.
    for (auto upper = areas.begin(); upper != areas.end(); ++upper) {
        if (upper == areas.begin()) continue;
        // The nearest lower area with plays, so areas 1 and 3 are compared when 2 has none.
        const auto lower = std::prev(upper);
        const Area& before = lower->second;
        // In an area of 8 levels these are levels 6 to 8.
        const auto last = before.Percent(before.levels - LevelsOfAStep + 1, before.levels);
        const auto first = upper->second.Percent(1, LevelsOfAStep);
        // A step needs plays on both sides; of equal steps the lowest one stays.
        if (!last || !first || (largestStep && *first - *last <= *largestStep)) continue;
        largestStep = *first - *last;
        figures.stepArea = lower->first;
        figures.nextArea = upper->first;
    }
    figures.areaStepPct = largestStep.value_or(0);
    return figures;
}

std::string DescribeLosses(const std::vector<StagePlay>& plays) {
    std::string text;
    for (const auto& [id, area] : CountByArea(plays)) {
        text += fmt::format("area {} defeats:", id);
        for (const auto& [level, count] : area.byLevel)
            text += fmt::format("  {} {:.0f}% of {}", level, count.Percent(), count.plays);
        text += "\n";
    }
    return text;
}

std::string DescribeStars(const std::vector<StagePlay>& plays) {
    std::map<int, Wins> byArea;
    // An area gets its entry even when all its plays were lost, and then shows as 0%/0% of 0.
    for (const StagePlay& play : plays) byArea[play.area].Add(play);
    std::string text = "three stars / hero untouched of the wins by area:";
    for (const auto& [id, wins] : byArea)
        text += fmt::format("  {} {:.0f}%/{:.0f}% of {}", id, wins.ThreeStarPct(), wins.UntouchedPct(), wins.wins);
    return text + "\n";
}

}  // namespace loam::playtest
