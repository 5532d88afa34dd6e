/*
 * Plays one stage by looking at the running battle every quarter of a second. PlayStage marches to
 * the stage, fights it and collects the reward. Within Fight each look first updates the report,
 * then handles a stopped clock or an ended battle, and only then considers a move on the board.
 * SecondsToNextMove sets when a move is due and PlanDrag which one it is, both from the player's
 * skill. The report is filled in as the battle runs, with -1 standing for what has not happened
 * yet, and the hit counts are copied into it at the end.
 */
#include "Stage.h"

#include <algorithm>

#include <fmt/core.h>

#include "battle/chara/CharaCore.h"
#include "battle/control/EnemyMaster.h"
#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleField.h"
#include "engine/ui/Image.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/UserModel.h"
#include "harness/BoardBot.h"
#include "screens/home/mission/MissionTabPanel.h"
#include "screens/home/mission/StageNodeButton.h"

namespace loam::playtest {
namespace {

constexpr float SecondsToLook = 0.25f, SecondsToChoose = 1.5f, LongestBattle = 900;
// A move begins no sooner than this after the one before, and no sooner than this after the board has come to rest.
constexpr float CasualPace = 3, SecondsToThink = 0.75f;
// A slow player makes the casual player's choices at a third of its rate: a move every 6 to 12 seconds, 9 on
// average, as a person who reads the battle between merges.
constexpr float SlowPaceMin = 6, SlowPaceMax = 12;
// A newcomer to the board reads it from the top and makes the first merge found there, whatever it brings, every
// five seconds.
constexpr float NovicePace = 5;
// A stage whose waves are over still waits for its potions.
constexpr float LongestIdling = 240;

void TurnToArea(Player& player, int areaId) {
    // Each look that finds another area in the middle taps one arrow toward the wanted one, so the
    // strip moves step by step. An empty text ends the wait; any other is the reason given when it
    // runs out.
    player.driver.WaitOut(
        [&]() -> std::string {
            const AreaInfo* middle = FindShown("pnlMissionTab")->Get<MissionTabPanel>()->GetCurrentAreaInfo();
            if (middle && middle->mArea->area_id == areaId) return "";
            if (middle)
                player.Tap(middle->mArea->area_id < areaId ? "pnlMissionTab/btnRight" : "pnlMissionTab/btnLeft");
            return fmt::format("the strip does not reach area {}", areaId);
        },
        20);
}

DBTStage March(Player& player, int areaId) {
    TurnToArea(player, areaId);
    player.Tap("btnStartMission");
    player.Await("areaStagePopup/btnClose");
    auto nodes = ShownBelow<StageNodeButton>("areaStagePopup");
    std::erase_if(nodes, std::mem_fn(&StageNodeButton::IsCloseFunction));
    if (nodes.empty()) throw Failure("the map has no open stage");
    // Below(n) gives 0 to n - 1, so the list must not be empty, which the check above ensures.
    const StageNodeButton& node = *nodes[player.dice.Below(static_cast<int>(nodes.size()))];
    // Copied before the taps that leave the map, as the report needs the stage's level and id
    // afterwards.
    const DBTStage stage = node.stage();
    player.TapEntry(node.GetObject());
    player.Tap("partySelectPopup/btnDecide");
    player.driver.WaitOut([] { return FindShown("conditionPopup") ? "" : "the stage does not begin"; }, 30);
    return stage;
}

float SecondsToNextMove(Player& player) {
    // The player's own rhythm, when given, takes the place of every skill's pace.
    if (player.pace.moveEvery > 0) return player.pace.moveEvery;
    switch (player.skill) {
        case Skill::Good: return SecondsToThink;
        case Skill::Slow: return player.dice.Between(SlowPaceMin, SlowPaceMax);
        case Skill::Novice: return NovicePace;
        default: return CasualPace;
    }
}

std::vector<Vec2> PlanDrag(Player& player, const PuzzleField& board) {
    switch (player.skill) {
        case Skill::Good: return BoardBot::PlanDrag(board);
        case Skill::Novice: return BoardBot::PlanFirstSightDrag(board);
        // Casual, Slow and Idle share this planner, and the number from 0 to 999 varies its
        // choice, so the player's seed decides the moves.
        default: return BoardBot::PlanSimpleDrag(board, player.dice.Below(1000));
    }
}

bool IsWeaponRankUp(const std::string& card) {
    const Object* icon = FindShown(card + "/imgIcon");
    const Image* image = icon ? icon->Get<Image>() : nullptr;
    return image && image->GetSprite() && image->GetSprite()->name.ends_with("rank_up");
}

// Whatever has stopped the battle's clock.
void Answer(Player& player, StageReport& report) {
    // One thing is answered per look, in this order: talk and rewards, then the offer to continue,
    // and a skill card only when neither was there.
    if (player.Attend() || player.TryTap("continuePopup/btnYes") || !Player::IsReady("skillSelectPopup/card1")) return;
    player.driver.Wait(SecondsToChoose);
    const std::string card = fmt::format("skillSelectPopup/card{}", 1 + player.dice.Below(3));
    // Read before the tap, while the card still shows its icon, but counted only if the tap went
    // through.
    const bool isRankUp = IsWeaponRankUp(card);
    if (player.TryTap(card)) report.weaponRankUps += isRankUp;
}

// Counts the guards that have fallen since the last look, and notes those standing now.
void CountFalls(const GameMaster& battle, const CharaCore& enemy, std::vector<const CharaCore*>& standing, int& falls) {
    const CharaCore* hero = battle.GetHero();
    std::vector<const CharaCore*> now;
    for (const Handle<CharaCore>& guard : battle.GetTargets(enemy)) {
        // The enemy's targets include the hero, who is not a guard.
        if (!guard || guard.Get() == hero) continue;
        if (guard->IsActiveAndAlive())
            now.push_back(guard.Get());
        else
            falls += std::ranges::find(standing, guard.Get()) != standing.end();
    }
    standing = std::move(now);
}

// Hears the blows that the boss and the elites take, each once, from the look at which it first stands.
class BlowListener {
public:
    void Listen(const EnemyMaster& waves, StageReport& report) {
        for (const Handle<CharaCore>& enemy : waves.Enemies()) {
            if (!enemy || !enemy->IsActiveAndAlive() || !enemy->charaHealth()) continue;
            const bool isBoss = enemy.Get() == waves.BossEnemy();
            if (!isBoss && !EnemyMaster::IsElite(enemy.Get())) continue;
            // An enemy is subscribed to once. A second subscription would write each of its blows
            // down twice.
            if (std::ranges::any_of(m_Heard,
                                    [&](const Handle<CharaCore>& heard) { return heard.Get() == enemy.Get(); }))
                continue;
            m_Heard.push_back(enemy);
            // The listener keeps a reference to this list, so the report must outlive the fight.
            std::vector<int>& blows = isBoss ? report.bossBlows : report.eliteBlows;
            enemy->charaHealth()->onHitDamage.Add(
                m_Subscriber, [&blows](const Vec3&, int damage, DamageState) { blows.push_back(damage); });
        }
    }

private:
    std::vector<Handle<CharaCore>> m_Heard;
    struct Subscriber : Tracked {};
    Subscriber m_Subscriber;
};

void Fight(Player& player, StageReport& report) {
    Driver& driver = player.driver;
    const GameMaster& battle = *GameMaster::Current();
    const PuzzleField& board = *battle.GetPuzzleField();
    const double start = driver.GameSeconds();
    HitTally hits;
    BlowListener blows;
    double lastEnemySince = -1, continuedAt = -1, lastLook = start, bossSince = -1;
    std::vector<const CharaCore*> standing;
    bool hasEnemyCome = false;
    // Held by reference, so that steps added during the battle show up as growth beyond
    // stepsBefore.
    const std::vector<int>& doneSteps = AppModel::Instance().systemSetting().tutoSteps;
    const size_t stepsBefore = doneSteps.size();
    for (double nextMove = start + player.pace.readFirst;; driver.Wait(SecondsToLook)) {
        hits.Watch();
        // A stopped clock means a lesson, a choice or the end, and those looks would distort the
        // mean number of guards.
        if (Time::Scale() > 0) {
            hits.LookAtHero();
            const int guards = BoardBot::CountGuards(board);
            report.guardLooks += 1;
            report.guardSum += guards;
            report.mostGuards = std::max(report.mostGuards, guards);
        }
        const double now = driver.GameSeconds();
        report.seconds = now - start;
        // The whole time since the last look counts as battle time if the clock runs now, so the
        // figure is exact only to about one look.
        if (Time::Scale() > 0) report.battleSeconds += now - lastLook;
        // Starts after the lessons already noted. With 4 steps before the battle, 1 lesson noted
        // and 6 steps now, it begins at index 5 and adds one.
        for (size_t i = stepsBefore + report.lessons.size(); i < doneSteps.size(); ++i)
            report.lessons.push_back({doneSteps[i], report.moves, report.battleSeconds});
        // The value -1 marks what has not happened yet, so each of these moments is written once
        // and keeps its first time.
        if (hits.every.hero > 0 && report.firstHeroHitSeconds < 0) report.firstHeroHitSeconds = report.seconds;
        if (battle.HighRank() >= 2 && report.firstRankUpSeconds < 0) report.firstRankUpSeconds = report.seconds;
        if (battle.IsContinued() && continuedAt < 0) continuedAt = now;
        if (hits.every.hero > 0 && battle.HeroLife() <= 0 && report.heroDownSeconds < 0)
            report.heroDownSeconds = report.seconds;
        if (report.openingGuards < 0 && board.IsReadyAction()) report.openingGuards = BoardBot::CountGuards(board);
        const EnemyMaster* waves = battle.GetEnemyMaster();
        if (waves && bossSince < 0 && IsActiveAndAlive(waves->BossEnemy())) bossSince = now;
        // Counted on from the boss's first look to the last look of the stage, even after the boss
        // has fallen.
        if (bossSince >= 0) report.bossSeconds = now - bossSince;
        if (const CharaCore* boss = waves ? waves->BossEnemy() : nullptr; IsActiveAndAlive(boss)) {
            CountFalls(battle, *boss, standing, report.bossFalls);
            const double life = battle.HeroLife();
            report.bossLowLife = report.bossLowLife < 0 ? life : std::min(report.bossLowLife, life);
        }
        if (waves) blows.Listen(*waves, report);
        if (waves) {
            const auto isStanding = [](const Handle<CharaCore>& enemy) { return IsActiveAndAlive(enemy.Get()); };
            const auto standingEnemies = std::ranges::count_if(waves->Enemies(), isStanding);
            report.mostEnemies = std::max(report.mostEnemies, static_cast<int>(standingEnemies));
        }
        // Until the first enemy has come, an empty field is only the stage's opening and is not
        // counted.
        if (waves && waves->CountSpawnEnemy() > 0) hasEnemyCome = true;
        if (waves && hasEnemyCome && waves->CountSpawnEnemy() == 0 && !battle.IsCompleted() && Time::Scale() > 0)
            report.emptyFieldSeconds += now - lastLook;
        // A boss fought alone is a fight of its own, not a stage that drags on.
        if (waves && waves->CountSpawnEnemy() == 1 && waves->RestEnemySpawn() <= 0 &&
            !IsActiveAndAlive(waves->BossEnemy()) && !battle.IsCompleted()) {
            if (lastEnemySince < 0) lastEnemySince = now;
            // Stretches of 4 and then 9 seconds leave 9. The start is forgotten whenever the
            // condition breaks, so separate stretches do not add up.
            report.lastEnemySeconds = std::max(report.lastEnemySeconds, now - lastEnemySince);
        } else {
            lastEnemySince = -1;
        }
        lastLook = now;
        if (report.seconds > LongestBattle) throw Failure("the battle does not end");

        const bool isStopped = Time::Scale() == 0;
        if (isStopped || battle.IsCompleted()) {
            // Victory and defeat each show first a panel and then a popup, and either ends the
            // loop. A stop with none of them is something to answer.
            report.isWon = FindShown("pnlVictory") || FindShown("resultPopup");
            if (report.isWon || FindShown("pnlFailed") || FindShown("failedPopup")) break;
            Answer(player, report);
        }
        // Even the idle player moves when a lesson holds the board, and after 240 seconds, so that
        // a stage waiting for a move can end.
        const bool isMoveDemanded = board.IsTutorialLock() || report.seconds > LongestIdling;
        if (isStopped || !board.IsReadyAction()) {
            // Pushed on at every look that finds the board moving or the clock stopped, so the
            // pause runs from the last such look. If that look is at 100 seconds, no move comes
            // before 100.75. The time is read afresh because Answer may have let some pass.
            nextMove = std::max(nextMove, driver.GameSeconds() + SecondsToThink);
        } else if (now >= nextMove && (player.skill != Skill::Idle || isMoveDemanded)) {
            driver.Trace(PlanDrag(player, board));
            if (report.moves == 0) report.firstMoveSeconds = now - start;
            // Counted from the look that began the move, not from the end of the drag, so the time
            // spent dragging is part of the pace.
            nextMove = now + SecondsToNextMove(player);
            ++report.moves;
        }
    }
    report.normalHits = hits.normal;
    report.bossHits = hits.boss;
    report.everyHits = hits.every;
    report.beset = hits.beset;
    report.heroLife = battle.HeroLife();
    report.isContinued = battle.IsContinued();
    if (continuedAt >= 0) report.continueSeconds = driver.GameSeconds() - continuedAt;
}

}  // namespace

// Taken by value, as the blows are sorted here and the report keeps its own in the order they
// fell.
std::pair<BlowCount, int> CountBlows(std::vector<int> blows) {
    if (blows.empty()) return {};
    std::ranges::sort(blows);
    // For an even count this is the upper of the two middle blows. With a median of 100, (100 - 1)
    // / 10 gives 9, so a blow of 9 is small and one of 10, a full tenth, is not. With a median of
    // 40 it gives 3, and below that the floor of 3 holds.
    const int median = blows[blows.size() / 2], small = std::max(3, (median - 1) / 10);
    // The blows are sorted, so the position of the first one above the limit is the number of
    // small ones.
    const auto count = static_cast<int>(std::ranges::upper_bound(blows, small) - blows.begin());
    return {{.small = count, .all = static_cast<int>(blows.size())}, median};
}

StageReport PlayStage(Player& player, int areaId) {
    const DBTStage stage = March(player, areaId);
    StageReport report{.level = stage.level, .stageId = stage.stage_id};
    // Read before the fight, so that the difference afterwards holds only what the stage itself
    // paid.
    const std::int64_t goldBefore = UserModel::Instance().GetUser()->gold;
    Fight(player, report);

    const std::string_view earn = report.isWon ? "resultPopup/btnEarn" : "failedPopup/btnEarn";
    player.Await(earn);
    // All that the stage paid before any double: its chests' gold and the coins among its drops, granted before the
    // result shows.
    if (report.isWon) report.gold = static_cast<int>(UserModel::Instance().GetUser()->gold - goldBefore);
    // The offer is tapped only if it is there, and after a defeat its popup is not. Whatever
    // follows the tap is cleared by the wait within the next one.
    player.TryTap("resultPopup/btnExtend");
    player.Tap(earn);
    player.AwaitHome();
    return report;
}

}  // namespace loam::playtest
