/*
 * Plays whole campaigns, stage after stage with chores in between, and prints figures about them.
 * PlayCampaign sets up a scratch folder, a driver and a player, and Play fills a Tally that
 * PrintFigures sums up in one line. For several runs, RunMany forks a process for each seed; each
 * child writes its output and its Tally to files, and the parent reads them back in the order of
 * the seeds and prints figures over them all. ToText and FromText carry the Tally between the
 * processes and must agree on the order of the fields.
 */
#include "Campaign.h"

#include <array>
#include <ctime>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../Script.h"
#include "../TemporaryFolder.h"
#include "Chores.h"
#include "SeedClock.h"
#include "Stage.h"
#include "engine/core/Errors.h"
#include "engine/resources/Files.h"
#include "gamestate/info/ResultInfo.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/UserModel.h"
#include "harness/Climb.h"

namespace loam::playtest {
namespace {

// All times are in seconds of game time: PlayPerDay is 1800, LongestCampaign 36000.
constexpr double Minute = 60, Hour = 60 * Minute, Day = 24 * Hour;
constexpr double PlayPerDay = 30 * Minute, LongestCampaign = 10 * Hour;
constexpr int DefeatsOfTheIdle = 5;

// What one campaign leaves for the figures.
struct Tally {
    // Set only once Play has returned, so a campaign that got stuck stays failed while it keeps
    // the stages it had played.
    bool hasPassed = false;
    // The first day counts from the start, hence 1.
    int areasCleared = 0, lessons = 0, days = 1;
    double gameMinutes = 0, simSpeed = 0;
    std::vector<StagePlay> plays;
    // The hits of normal enemies and of bosses, and of every enemy; the looks with an enemy beside the hero.
    HitCount normalHits, bossHits, everyHits, beset;
    // The blows that bosses and elites took.
    BlowCount bossBlows, eliteBlows;

    // Counts the plays whose isWon is false.
    int Defeats() const { return static_cast<int>(std::ranges::count(plays, false, &StagePlay::isWon)); }
};

// The first area that is open and not yet cleared, or 0.
int NextArea() {
    // Takes the areas in the order of the model. The 0 for none ends the loop in Play, which uses
    // the id as its condition.
    for (const AreaInfo& area : AreaModel::Instance().GetAreaInfos())
        if (area.CanExplore() && !area.IsCleared()) return area.mArea->area_id;
    return 0;
}

// The text brings its own leading comma, so that PrintStage can append it as it is; without blows
// it is empty and leaves no trace in the line.
std::string DescribeBlows(std::string_view foe, const std::vector<int>& blows) {
    if (blows.empty()) return "";
    const auto [count, median] = CountBlows(blows);
    return fmt::format(", {} took {} blows, median {}, {} of them small", foe, count.all, median, count.small);
}

// Times below 0 stand for things that did not happen, such as a hero who never went down, and
// their part of the line is left out. Shares of life are kept as fractions and printed times 100.
void PrintStage(const Driver& driver, int areaId, const StageReport& report) {
    std::vector<std::string> levels;
    // The guards as they stand after the stage but before the chores, which come later in Play.
    for (const auto& guard : CharacterModel::Instance().GetCurrentParty()->members)
        levels.push_back(fmt::format("{}/{}", guard->Level(), guard->MaxLevel()));
    const auto user = UserModel::Instance().GetUser();
    fmt::print(
        "{:5.1f} min  area {} level {} template {}  {:4} in {:3.0f} s, {:3} moves, field empty {:.0f} s, "
        "life {:3.0f}%{}{}{}{}{}{}, opening guards {}, {} gold found  guards {}  gold {} gems {}  on the field {:.1f} "
        "most {} enemies at once {} weapon rank-ups {}{}{}\n",
        driver.GameSeconds() / Minute, areaId, report.level, report.stageId, report.isWon ? "won" : "LOST",
        report.seconds, report.moves, report.emptyFieldSeconds, 100 * report.heroLife,
        report.heroDownSeconds >= 0 ? fmt::format(", hero down at {:.0f} s", report.heroDownSeconds) : "",
        report.isContinued ? fmt::format(" (continued for {:.0f} s)", report.continueSeconds) : "",
        report.firstHeroHitSeconds >= 0
            ? fmt::format(", hero first struck at {:.0f} s, {} times by normal enemies while a guard stood",
                          report.firstHeroHitSeconds, report.normalHits.hero)
            : "",
        report.firstRankUpSeconds >= 0 ? fmt::format(", first rank-up at {:.0f} s", report.firstRankUpSeconds) : "",
        report.firstMoveSeconds >= 0 ? fmt::format(", first move at {:.0f} s", report.firstMoveSeconds) : "",
        report.bossSeconds >= 0
            ? fmt::format(", boss fought for {:.0f} s, guards fell {} times, boss struck the hero {} of {} times while "
                          "a guard stood, hero's life down to {:.0f}% while it stood",
                          report.bossSeconds, report.bossFalls, report.bossHits.hero,
                          report.bossHits.hero + report.bossHits.guards, 100 * std::max(report.bossLowLife, 0.0))
            : "",
        report.openingGuards, report.gold, fmt::join(levels, " "), user->gold, user->TotalGems(), report.MeanGuards(),
        report.mostGuards, report.mostEnemies, report.weaponRankUps, DescribeBlows("boss", report.bossBlows),
        DescribeBlows("elites", report.eliteBlows));
    if (!report.lessons.empty()) {
        std::vector<std::string> lessons;
        for (const StageReport::Lesson& lesson : report.lessons)
            lessons.push_back(fmt::format("{} at {:.0f} s move {}", lesson.step, lesson.battleSeconds, lesson.moves));
        fmt::print("    lessons in battle ({:.0f} s of battle): {}\n", report.battleSeconds, fmt::join(lessons, ", "));
    }
    // Lets a long campaign be followed stage by stage even when stdout is buffered in full.
    std::fflush(stdout);
}

// Adds one stage to the tally. It must run right after the stage, before the next one, since it
// also reads the state of the areas from the model.
void Count(Tally& tally, int areaId, const StageReport& report) {
    // A lost stage gets 0 stars whatever life was left, and the hero is whole only after a win
    // with full life.
    tally.plays.push_back({.area = areaId,
                           .level = report.level,
                           .levels = AreaModel::Instance().GetMasterArea(areaId)->stage_max,
                           .isWon = report.isWon,
                           .seconds = report.seconds,
                           .gold = report.gold,
                           .lastEnemySeconds = report.lastEnemySeconds,
                           .firstHeroHitSeconds = report.firstHeroHitSeconds,
                           .continueSeconds = report.continueSeconds,
                           .stars = report.isWon ? ResultInfo::CalcStars(report.heroLife) : 0,
                           .isHeroWhole = report.isWon && report.heroLife >= 1,
                           .meanGuards = report.MeanGuards(),
                           .mostGuards = report.mostGuards,
                           .mostEnemies = report.mostEnemies,
                           .stageId = report.stageId,
                           .bossLowLife = report.bossLowLife});
    tally.normalHits += report.normalHits;
    tally.bossHits += report.bossHits;
    tally.everyHits += report.everyHits;
    tally.beset += report.beset;
    // Only the counts are kept; the median that CountBlows returns beside them is of use for a
    // single stage.
    tally.bossBlows += CountBlows(report.bossBlows).first;
    tally.eliteBlows += CountBlows(report.eliteBlows).first;
    // Counted afresh from the model, since a won stage need not clear its area: that can take
    // several levels. Areas that were cleared before the first stage are counted as well.
    tally.areasCleared =
        static_cast<int>(std::ranges::count_if(AreaModel::Instance().GetAreaInfos(), &AreaInfo::IsCleared));
}

// Runs the campaign from the first start of the game to its last stop. It returns when no area is
// left or a limit of the plan is met, and throws a Failure when it is stuck.
void Play(Player& player, const CampaignPlan& plan, Tally& tally) {
    Driver& driver = player.driver;
    if (plan.fromArea > 0) RunLines(driver, fmt::format("prepare-area {}\n", plan.fromArea), "campaign.play");
    // Starting at level 3 needs 2 wins before it; level 1 needs none. All preparations run before
    // the game starts.
    if (plan.fromArea > 0 && plan.fromLevel > 1)
        RunLines(driver, fmt::format("prepare-wins {} {}\n", plan.fromArea, plan.fromLevel - 1), "campaign.play");
    if (plan.fromArea > 0 && plan.levels > 0)
        RunLines(driver, fmt::format("prepare-levels {}\n", plan.levels), "campaign.play");
    driver.Start();
    player.Await("btnStartMission");
    while (const int areaId = NextArea()) {
        // The limits are compared for equality before each stage, so a limit of 0 is met before
        // the first one. An idle player stops at its fifth defeat, as it may never clear the area.
        if (tally.areasCleared == plan.areas || (plan.skill == Skill::Idle && tally.Defeats() == DefeatsOfTheIdle) ||
            static_cast<int>(tally.plays.size()) == plan.stages)
            break;
        // Ends a campaign that goes on losing, since NextArea would otherwise name the same area
        // without end.
        if (driver.GameSeconds() > LongestCampaign) throw Failure(fmt::format("area {} is too hard", areaId));

        const StageReport report = PlayStage(player, areaId);
        Count(tally, areaId, report);
        if (plan.isVerbose) PrintStage(driver, areaId, report);

        // At most one day passes per stage. With days at 1 and 1850 s played, 1850 > 1800 starts
        // day 2, and the next day begins after 3600 s.
        if (driver.GameSeconds() > tally.days * PlayPerDay) {
            ++tally.days;
            driver.Stop();
            // Moves the clock by 23.5 hours, which together with the half hour of play makes a
            // full day. The game is stopped meanwhile, so it meets the new day at a start, as
            // after a real break.
            driver.MoveWallClock(Day - PlayPerDay);
            driver.Start();
            player.AwaitHome();
        }
        CollectAndSpend(player);
        TendCamp(player);
        // The chores may leave another tab open, and the next stage is begun from the mission tab.
        OpenTab(player, "btnTabMission");
        // Read after the chores, so that the lessons learnt in the camp count too.
        tally.lessons = static_cast<int>(AppModel::Instance().systemSetting().tutoSteps.size());
    }
    if (plan.isVerbose) fmt::print("lessons {}\n", fmt::join(AppModel::Instance().systemSetting().tutoSteps, " "));
    driver.Stop();
}

// Plays one campaign in a data folder of its own, so that no saved game carries over. Takes the
// surroundings by value because it sets that folder in them. A Failure is reported and ends up in
// the tally; other exceptions go on to the caller.
Tally PlayCampaign(Driver::Surroundings surroundings, const CampaignPlan& plan) {
    // Declared before the driver, so that the folder outlives it: locals are destroyed in reverse
    // order.
    const TemporaryFolder scratch;
    surroundings.dataFolder = scratch.path;
    Driver driver(surroundings);
    // Set before the first start, so that the game begins at a time that the seed decides.
    driver.MoveWallClock(SeedClockOffset(surroundings.seed));
    Player player(driver, plan.skill, plan.pace);
    Tally tally;
    try {
        Play(player, plan, tally);
        tally.hasPassed = true;
    } catch (const Failure& failure) {
        const std::string picture = fmt::format("campaign-{}", surroundings.seed);
        fmt::print(stderr, "stuck after {} stages: {}\nsee {}/{}.png\n", tally.plays.size(), failure.what(),
                   surroundings.pictureFolder, picture);
        // A picture needs a running game, and the Failure may have come before the start or
        // between a stop and the next start.
        if (driver.IsRunning()) Guarded([&] { driver.Screenshot(picture); });
    }
    tally.gameMinutes = driver.GameSeconds() / Minute;
    // Game seconds per second of processor time, not of the wall clock: 3600 game seconds in 36 s
    // of computing make 100.
    tally.simSpeed = driver.GameSeconds() / (static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
    return tally;
}

// The shortest, the median and the longest.
std::array<double, 3> Spread(std::vector<double> values) {
    // Without values all three are 0; callers that must tell "none" from 0 test for it themselves
    // and use -1.
    if (values.empty()) return {0, 0, 0};
    std::ranges::sort(values);
    // With an even count this takes the upper of the middle two: of 1, 2, 3, 4 the median is 3.
    return {values.front(), values[values.size() / 2], values.back()};
}

// Turns the plays of one campaign, or of many put together, into key=value figures. Winning times
// come from won stages only, while the figures for guards and enemies come from won and lost ones
// alike.
std::string StageFigures(const std::vector<StagePlay>& plays) {
    std::vector<double> wins;
    for (const StagePlay& play : plays)
        if (play.isWon) wins.push_back(play.seconds);
    const auto [shortest, median, longest] = Spread(wins);
    const auto climb = MeasureClimb(plays);
    // Holds the play whose last enemy came latest. A tie keeps the earlier play, and without plays
    // the defaults are printed.
    StagePlay lastEnemy;
    std::vector<double> firstHits, lostContinues;
    int continues = 0;
    for (const StagePlay& play : plays) {
        if (play.lastEnemySeconds > lastEnemy.lastEnemySeconds) lastEnemy = play;
        if (play.firstHeroHitSeconds >= 0) firstHits.push_back(play.firstHeroHitSeconds);
        // A continueSeconds of 0 or more means that the player continued; the comparison adds 1
        // for it.
        continues += play.continueSeconds >= 0;
        if (play.continueSeconds >= 0 && !play.isWon) lostContinues.push_back(play.continueSeconds);
    }
    // The -1 tells a hero who was never struck from one struck at 0 s.
    const double firstHit = firstHits.empty() ? -1 : Spread(firstHits)[1];
    std::vector<double> meanGuards, mostGuards;
    for (const StagePlay& play : plays) {
        meanGuards.push_back(play.meanGuards);
        mostGuards.push_back(play.mostGuards);
    }
    const auto guards = Spread(meanGuards), most = Spread(mostGuards);
    std::vector<double> mostEnemies;
    // Keeps the whole play, not just its number, so that the area, level and template can be named
    // with the greatest crowd.
    StagePlay crowded;
    for (const StagePlay& play : plays) {
        mostEnemies.push_back(play.mostEnemies);
        if (play.mostEnemies > crowded.mostEnemies) crowded = play;
    }
    const double enemies = mostEnemies.empty() ? -1 : Spread(mostEnemies)[1];
    const double lostContinue = lostContinues.empty() ? -1 : Spread(lostContinues)[1];
    std::vector<double> bossLows;
    // Negative values are stages without a reading, and would pull the median and the lowest down
    // if they were kept.
    for (const StagePlay& play : plays)
        if (play.bossLowLife >= 0) bossLows.push_back(100 * play.bossLowLife);
    const auto bossLow = bossLows.empty() ? std::array<double, 3>{-1, -1, -1} : Spread(bossLows);
    // The values follow the order of the keys. Spread returns shortest, median, longest, so index
    // 1 is the median, most[2] the greatest number of guards and bossLow[0] the lowest life.
    return fmt::format(
        "shortest_win_s={:.0f} median_win_s={:.0f} longest_win_s={:.0f} longest_last_enemy_s={:.0f} "
        "longest_last_enemy_stage={}-{} worst_stage_loss_pct={:.0f} worst_stage={}-{} "
        "area_step_pct={:.0f} steepest_step={}>{} zero_gold_wins={} hero_struck_stages={} "
        "median_first_hero_hit_s={:.0f} continues={} lost_continues={} median_lost_continue_s={:.0f} "
        "three_star_pct={:.0f} untouched_pct={:.0f} median_guards={:.1f} median_most_guards={:.0f} most_guards={:.0f} "
        "median_most_enemies={:.0f} most_enemies={} most_enemies_stage={}-{} most_enemies_template={} "
        "median_boss_low_life_pct={:.0f} lowest_boss_low_life_pct={:.0f}",
        shortest, median, longest, lastEnemy.lastEnemySeconds, lastEnemy.area, lastEnemy.level, climb.worstStageLossPct,
        climb.worstArea, climb.worstLevel, climb.areaStepPct, climb.stepArea, climb.nextArea, climb.zeroGoldWins,
        firstHits.size(), firstHit, continues, lostContinues.size(), lostContinue, climb.threeStarPct,
        climb.untouchedPct, guards[1], most[1], most[2], enemies, crowded.mostEnemies, crowded.area, crowded.level,
        crowded.stageId, bossLow[1], bossLow[0]);
}

int TutorialDefeats(const std::vector<StagePlay>& plays) {
    // Both conditions must hold: a defeat, and in the tutorial area.
    return static_cast<int>(std::ranges::count_if(
        plays, [](const StagePlay& play) { return !play.isWon && play.area == DBMArea::AreaTutorial; }));
}

// The shares of the hits of normal enemies and of bosses that struck the hero while a guard stood, of every enemy's
// hits that struck the hero, guards standing or not, and of the looks at a fight in which an enemy stood beside the
// hero while a guard stood.
std::string HitFigures(const HitCount& normal, const HitCount& boss, const HitCount& every, const HitCount& beset) {
    return fmt::format("hero_hit_pct={:.1f} boss_hero_hit_pct={:.1f} every_hero_hit_pct={:.1f} hero_beset_pct={:.1f}",
                       normal.HeroPct(), boss.HeroPct(), every.HeroPct(), beset.HeroPct());
}

// Prints one line of key=value pairs. In a child process stdout is already a file, so the line
// lands there and the parent prints it later.
void PrintFigures(const Tally& tally) {
    fmt::print(
        "result={} areas_cleared={} stages={} defeats={} game_minutes={:.0f} lessons_done={} tutorial_defeats={} "
        "days={} {} {} boss_small_blow_pct={:.1f} elite_small_blow_pct={:.1f} sim_speed={:.0f}\n",
        tally.hasPassed ? "passed" : "failed", tally.areasCleared, tally.plays.size(), tally.Defeats(),
        tally.gameMinutes, tally.lessons, TutorialDefeats(tally.plays), tally.days, StageFigures(tally.plays),
        HitFigures(tally.normalHits, tally.bossHits, tally.everyHits, tally.beset), tally.bossBlows.SmallPct(),
        tally.eliteBlows.SmallPct(), tally.simSpeed);
}

// What a campaign in a process of its own hands back, one record a line.
std::string ToText(const Tally& tally) {
    // FromText reads these fields in the same order, so a new one must be added in both. With 17
    // significant digits a double comes back exactly, and {:d} writes a bool as 0 or 1, the form
    // in which a stream reads it.
    std::string text = fmt::format(
        "run {:d} {} {:.17g} {} {} {:.17g} {} {} {} {} {} {} {} {} {} {} {} {}\n", tally.hasPassed, tally.areasCleared,
        tally.gameMinutes, tally.lessons, tally.days, tally.simSpeed, tally.normalHits.hero, tally.normalHits.guards,
        tally.bossHits.hero, tally.bossHits.guards, tally.everyHits.hero, tally.everyHits.guards, tally.beset.hero,
        tally.beset.guards, tally.bossBlows.small, tally.bossBlows.all, tally.eliteBlows.small, tally.eliteBlows.all);
    for (const StagePlay& play : tally.plays)
        text +=
            fmt::format("play {} {} {} {:d} {:.17g} {} {:.17g} {:.17g} {:.17g} {} {:d} {:.17g} {} {} {} {:.17g}\n",
                        play.area, play.level, play.levels, play.isWon, play.seconds, play.gold, play.lastEnemySeconds,
                        play.firstHeroHitSeconds, play.continueSeconds, play.stars, play.isHeroWhole, play.meanGuards,
                        play.mostGuards, play.mostEnemies, play.stageId, play.bossLowLife);
    return text;
}

// A campaign that did not come to its end hands back nothing, and counts as failed.
Tally FromText(const std::string& text) {
    // Starts as failed with nothing cleared, which is what an empty text returns.
    Tally tally;
    std::istringstream lines(text);
    for (std::string kind; lines >> kind;) {
        if (kind == "run") {
            lines >> tally.hasPassed >> tally.areasCleared >> tally.gameMinutes >> tally.lessons >> tally.days >>
                tally.simSpeed >> tally.normalHits.hero >> tally.normalHits.guards >> tally.bossHits.hero >>
                tally.bossHits.guards >> tally.everyHits.hero >> tally.everyHits.guards >> tally.beset.hero >>
                tally.beset.guards >> tally.bossBlows.small >> tally.bossBlows.all >> tally.eliteBlows.small >>
                tally.eliteBlows.all;
        } else {
            // A line of another kind than "run" is taken as a play, and is read straight into its
            // place in the list.
            StagePlay& play = tally.plays.emplace_back();
            lines >> play.area >> play.level >> play.levels >> play.isWon >> play.seconds >> play.gold >>
                play.lastEnemySeconds >> play.firstHeroHitSeconds >> play.continueSeconds >> play.stars >>
                play.isHeroWhole >> play.meanGuards >> play.mostGuards >> play.mostEnemies >> play.stageId >>
                play.bossLowLife;
        }
    }
    // A field that cannot be read also stops the loop, but with text left over. Only a loop that
    // ran to the end of the text keeps the result that was written.
    if (!lines.eof()) tally.hasPassed = false;
    return tally;
}

// The body of a process: one Engine and one Display can exist at a time. Its output goes to a file, which the parent
// prints once all are done, so that the lines come in the order of the seeds.
[[noreturn]] void PlayInProcess(const Driver::Surroundings& surroundings, const CampaignPlan& plan,
                                const std::string& output, const std::string& tallyFile) {
    // Stays 1 until the tally is on disk. A campaign that got stuck still ends with 0 here, as its
    // tally itself says that it failed.
    int status = 1;
    try {
        // Must come before the first print, or lines would reach the parent's own output. Errors
        // still go to stderr, at once and with the seed named.
        if (!std::freopen(output.c_str(), "w", stdout)) throw std::runtime_error("cannot write " + output);
        const Tally tally = PlayCampaign(surroundings, plan);
        PrintFigures(tally);
        Files::WriteAtomically(tallyFile, ToText(tally));
        status = 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "seed {}: {}\n", surroundings.seed, error.what());
    }
    std::fflush(nullptr);
    // Leaves without exit handlers or static destructors, which belong to the parent's copy of the
    // program. As this may skip stdio's own flush too, the line above does it.
    std::_Exit(status);
}

// Plays the runs with at most plan.jobs processes at once and returns 1 if a campaign failed. The
// results travel through files in a temporary folder, named by seed.
int RunMany(const Driver::Surroundings& surroundings, const CampaignPlan& plan) {
    const TemporaryFolder work;
    const auto file = [&](std::uint32_t seed, std::string_view ending) {
        return fmt::format("{}/{}.{}", work.path, seed, ending);
    };
    // A child inherits a copy of unwritten buffers; without this flush, the same text could be
    // written once by each process.
    std::fflush(nullptr);
    int running = 0;
    for (int run = 0; run < plan.runs; ++run) {
        // With all jobs taken, waits for whichever child ends first before starting another: with
        // 2 jobs, the third run starts when one of the first two is done.
        if (running == plan.jobs && ::wait(nullptr) > 0) --running;
        Driver::Surroundings own = surroundings;
        // Runs take consecutive seeds: from seed 7, three runs play 7, 8 and 9. So their file
        // names differ as well.
        own.seed += run;
        const pid_t child = ::fork();
        if (child < 0) throw Failure("cannot start a process");
        // The child never comes back from this call, so only the parent goes on with the loop.
        if (child == 0) PlayInProcess(own, plan, file(own.seed, "txt"), file(own.seed, "tally"));
        ++running;
    }
    while (running > 0 && ::wait(nullptr) > 0) --running;

    std::vector<Tally> tallies;
    std::vector<StagePlay> plays;
    for (int run = 0; run < plan.runs; ++run) {
        const std::uint32_t seed = surroundings.seed + run;
        fmt::print("seed {}\n{}", seed,
                   Files::Read(file(seed, "txt")).value_or("the campaign did not come to its end\n"));
        // A child that died before writing its tally leaves no file; the empty text then becomes a
        // failed Tally.
        tallies.push_back(FromText(Files::Read(file(seed, "tally")).value_or("")));
        plays.insert(plays.end(), tallies.back().plays.begin(), tallies.back().plays.end());
    }
    if (plan.isVerbose) fmt::print("{}{}", DescribeLosses(plays), DescribeStars(plays));

    std::vector<double> minutes;
    // Starts at the greatest int so that the first tally replaces it.
    int failures = 0, fewestAreas = std::numeric_limits<int>::max();
    HitCount normalHits, bossHits, everyHits, beset;
    BlowCount bossBlows, eliteBlows;
    // A campaign that handed back nothing takes part with 0 areas and 0 minutes, and so shows in
    // the fewest areas and the shortest time.
    for (const Tally& tally : tallies) {
        bossBlows += tally.bossBlows;
        eliteBlows += tally.eliteBlows;
        normalHits += tally.normalHits;
        bossHits += tally.bossHits;
        everyHits += tally.everyHits;
        beset += tally.beset;
        failures += !tally.hasPassed;
        fewestAreas = std::min(fewestAreas, tally.areasCleared);
        minutes.push_back(tally.gameMinutes);
    }
    const auto [shortest, median, longest] = Spread(minutes);
    // Counted over the plays of all seeds together, as are the stage figures below.
    const int defeats = static_cast<int>(std::ranges::count(plays, false, &StagePlay::isWon));
    fmt::print(
        "result={} runs={} failed_runs={} fewest_areas_cleared={} stages={} defeats={} shortest_game_minutes={:.0f} "
        "median_game_minutes={:.0f} longest_game_minutes={:.0f} tutorial_defeats={} {} {} boss_small_blow_pct={:.1f} "
        "elite_small_blow_pct={:.1f}\n",
        failures ? "failed" : "passed", plan.runs, failures, fewestAreas, plays.size(), defeats, shortest, median,
        longest, TutorialDefeats(plays), StageFigures(plays), HitFigures(normalHits, bossHits, everyHits, beset),
        bossBlows.SmallPct(), eliteBlows.SmallPct());
    return failures ? 1 : 0;
}

}  // namespace

// A single campaign is played in this process and prints as it goes. The value returned is 0 when
// all campaigns passed, else 1.
int RunCampaigns(const Driver::Surroundings& surroundings, const CampaignPlan& plan) {
    if (plan.runs > 1) return RunMany(surroundings, plan);
    const Tally tally = PlayCampaign(surroundings, plan);
    PrintFigures(tally);
    return tally.hasPassed ? 0 : 1;
}

}  // namespace loam::playtest
