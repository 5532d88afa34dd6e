// One stage as a player lives it: from the Mission page to the battle, through it, and home again.
#pragma once

#include <vector>

#include "../FieldReading.h"
#include "Player.h"

namespace loam::playtest {

// Of a foe's blows, those that barely showed: 1 to 3, or under a tenth of the median blow.
struct BlowCount {
    using TwoCounts = void;
    int small = 0, all = 0;

    double SmallPct() const { return PctOf(small, all); }
};
// The blows' count and their median (0 without any).
std::pair<BlowCount, int> CountBlows(std::vector<int> blows);

struct StageReport {
    int level = 0, stageId = 0, moves = 0;
    // All the gold that a won stage paid, before any doubling: its chests' and the coins among its drops; 0 after a
    // defeat.
    int gold = 0;
    bool isWon = false, isContinued = false;
    float heroLife = 0;
    // The hits of normal enemies and of bosses, and of every enemy; the looks with an enemy beside the hero.
    HitCount normalHits, bossHits, everyHits, beset;
    // From the stage's conditions to its end, with the choices of skills and the lessons.
    double seconds = 0;
    // The longest stretch with one enemy on the field, not the boss, and no
    // small enemy still to come.
    double lastEnemySeconds = 0;
    // When an enemy first struck the hero, and how long the battle went on after the continue; -1 for none.
    double firstHeroHitSeconds = -1, continueSeconds = -1;
    // When a guard first reached the second rank; -1 for never.
    double firstRankUpSeconds = -1;
    // When the player first moved on the board; -1 for never.
    double firstMoveSeconds = -1;
    // When the hero first fell; -1 for never.
    double heroDownSeconds = -1;
    // The guards the board's opening fall made before it first came to rest; -1 before it did.
    int openingGuards = -1;
    // The battle's clock while no enemy stood on the field, from the first enemy's coming to the last one's fall.
    double emptyFieldSeconds = 0;
    // From the boss's coming to the stage's end; -1 for a stage without one.
    double bossSeconds = -1;
    // The guards that fell while the boss stood.
    int bossFalls = 0;
    // The hero's lowest share of its life while the boss stood; -1 for a stage without one.
    double bossLowLife = -1;
    // What each blow that the boss and the elites took from the player's side cost them, as its number showed it.
    std::vector<int> bossBlows, eliteBlows;
    // The battle's own clock, which stands while a lesson talks or a skill is chosen.
    double battleSeconds = 0;
    // Each lesson done during the battle, with the battle's clock and the moves made when it came.
    struct Lesson {
        int step = 0, moves = 0;
        double battleSeconds = 0;
    };
    std::vector<Lesson> lessons;
    // The guards on the board, summed over the looks at a running battle, and the most at one look.
    double guardLooks = 0, guardSum = 0;
    int mostGuards = 0;
    // The most enemies alive on the field at one look, the boss and the elites too.
    int mostEnemies = 0;
    // The choices of a skill that makes a guard of every weapon of a kind.
    int weaponRankUps = 0;

    double MeanGuards() const { return guardLooks > 0 ? guardSum / guardLooks : 0; }
};

// Plays any open stage of the area's route, and takes the continue and the doubled reward when they are offered.
StageReport PlayStage(Player& player, int areaId);

}  // namespace loam::playtest
