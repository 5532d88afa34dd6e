#include "Campaign.h"

#include <ctime>

#include <fmt/format.h>

#include "Chores.h"
#include "Stage.h"
#include "engine/core/Errors.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/UserModel.h"

namespace loam::playtest {
namespace {

constexpr double Minute = 60, Hour = 60 * Minute, Day = 24 * Hour;
constexpr double PlayPerDay = 30 * Minute, LongestCampaign = 10 * Hour;
constexpr int DefeatsOfTheIdle = 5;

struct Tally {
    int areasCleared = 0, defeats = 0, tutorialDefeats = 0, lessons = 0, days = 1;
    int stages = 0;
    std::vector<double> secondsOfWins;
};

// The first area that is open and not yet cleared, or 0.
int NextArea() {
    for (const AreaInfo& area : AreaModel::Instance().GetAreaInfos())
        if (area.CanExplore() && !area.IsCleared()) return area.mArea->area_id;
    return 0;
}

void PrintStage(const Driver& driver, int areaId, const StageReport& report) {
    std::vector<std::string> levels;
    for (const auto& guard : CharacterModel::Instance().GetCurrentParty()->members)
        levels.push_back(fmt::format("{}/{}", guard->Level(), guard->MaxLevel()));
    const auto user = UserModel::Instance().GetUser();
    fmt::print(
        "{:5.1f} min  area {} level {} template {}  {:4} in {:3.0f} s, {:3} moves, life {:3.0f}%{}  guards {}  "
        "gold {} gems {}\n",
        driver.GameSeconds() / Minute, areaId, report.level, report.stageId, report.isWon ? "won" : "LOST",
        report.seconds, report.moves, 100 * report.heroLife, report.isContinued ? " (continued)" : "",
        fmt::join(levels, " "), user->gold, user->TotalGems());
    std::fflush(stdout);
}

void Count(Tally& tally, int areaId, const StageReport& report) {
    ++tally.stages;
    if (report.isWon) tally.secondsOfWins.push_back(report.seconds);
    tally.defeats += !report.isWon;
    tally.tutorialDefeats += !report.isWon && areaId == DBMArea::AreaTutorial;
    tally.areasCleared =
        static_cast<int>(std::ranges::count_if(AreaModel::Instance().GetAreaInfos(), &AreaInfo::IsCleared));
}

void Play(Player& player, const CampaignPlan& plan, Tally& tally) {
    Driver& driver = player.driver;
    driver.Start();
    player.Await("btnStartMission");
    while (const int areaId = NextArea()) {
        if (tally.areasCleared == plan.areas || (plan.skill == Skill::Idle && tally.defeats == DefeatsOfTheIdle)) break;
        if (driver.GameSeconds() > LongestCampaign) throw Failure(fmt::format("area {} is too hard", areaId));

        const StageReport report = PlayStage(player, areaId);
        Count(tally, areaId, report);
        if (plan.isVerbose) PrintStage(driver, areaId, report);

        if (driver.GameSeconds() > tally.days * PlayPerDay) {
            ++tally.days;
            driver.Stop();
            driver.MoveWallClock(Day - PlayPerDay);
            driver.Start();
            player.AwaitHome();
        }
        CollectAndSpend(player);
        TendCamp(player);
        OpenTab(player, "btnTabMission");
        tally.lessons = static_cast<int>(AppModel::Instance().systemSetting().tutoSteps.size());
    }
    if (plan.isVerbose) fmt::print("lessons {}\n", fmt::join(AppModel::Instance().systemSetting().tutoSteps, " "));
    driver.Stop();
}

}  // namespace

int RunCampaign(const Driver::Surroundings& surroundings, const CampaignPlan& plan) {
    Driver driver(surroundings);
    Player player(driver, plan.skill);
    Tally tally;
    bool hasPassed = false;
    try {
        Play(player, plan, tally);
        hasPassed = true;
    } catch (const Failure& failure) {
        const std::string picture = fmt::format("campaign-{}", surroundings.seed);
        fmt::print(stderr, "stuck after {} stages: {}\nsee {}/{}.png\n", tally.stages, failure.what(),
                   surroundings.pictureFolder, picture);
        if (driver.IsRunning()) Guarded([&] { driver.Screenshot(picture); });
    }

    std::vector<double>& seconds = tally.secondsOfWins;
    if (seconds.empty()) seconds.push_back(0);
    std::ranges::sort(seconds);
    const double cpuSeconds = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    fmt::print(
        "result={} areas_cleared={} stages={} defeats={} game_minutes={:.0f} lessons_done={} tutorial_defeats={} "
        "days={} shortest_win_s={:.0f} median_win_s={:.0f} longest_win_s={:.0f} sim_speed={:.0f}\n",
        hasPassed ? "passed" : "failed", tally.areasCleared, tally.stages, tally.defeats, driver.GameSeconds() / Minute,
        tally.lessons, tally.tutorialDefeats, tally.days, seconds.front(), seconds[seconds.size() / 2], seconds.back(),
        driver.GameSeconds() / cpuSeconds);
    return hasPassed ? 0 : 1;
}

}  // namespace loam::playtest
