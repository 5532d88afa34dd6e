// Whole battles for journeys, played at a person's pace, and the states that tell how one stands.
#include <fmt/core.h>

#include "Nodes.h"
#include "Script.h"
#include "battle/chara/EnemyAction.h"
#include "battle/control/EnemyMaster.h"
#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleField.h"
#include "engine/ui/Image.h"
#include "gamestate/models/CharacterModel.h"
#include "harness/BoardBot.h"

namespace loam::playtest {
namespace {

constexpr float SecondsToThink = 1, SecondsToRead = 0.15f, LongestBattle = 400;

// The icon of the skill that the player takes whenever it is on offer; else the middle card.
std::string preferredSkill;

const GameMaster& Battle() {
    if (!GameMaster::Current() || !GameMaster::Current()->GetPuzzleField()) throw Failure("there is no battle");
    return *GameMaster::Current();
}

bool IsMyTurn() {
    return Battle().GetPuzzleField()->IsReadyAction() && Time::Scale() > 0;
}

bool TryTap(Driver& driver, std::string_view path) {
    if (!TapObstacle(path).empty()) return false;
    driver.Tap(ScreenCenter(*FindShown(path)));
    driver.Wait(SecondsToRead);
    return true;
}

std::string ChosenCard() {
    for (int card = 1; card <= 3 && !preferredSkill.empty(); ++card) {
        const std::string path = fmt::format("skillSelectPopup/card{}", card);
        const Object* icon = FindShown(path + "/imgIcon");
        const Image* image = icon ? icon->Get<Image>() : nullptr;
        if (image && image->GetSprite() && image->GetSprite()->name.ends_with(preferredSkill)) return path;
    }
    return "skillSelectPopup/card2";
}

void PreferSkill(const Line& line) {
    preferredSkill = line.Word(0) == "none" ? "" : line.Word(0);
}

// Reads what the guide says, picks a skill when asked, and otherwise thinks and moves.
void Play(Driver& driver, const std::function<std::string()>& obstacle, float seconds) {
    double nextMove = 0;
    driver.WaitOut(
        [&] {
            const std::string reason = obstacle();
            if (reason.empty()) return reason;
            const PuzzleField& board = *Battle().GetPuzzleField();
            if (TryTap(driver, "eventTalkPopup/pnlClickable") || TryTap(driver, ChosenCard()) || !IsMyTurn()) {
                nextMove = driver.GameSeconds() + SecondsToThink;
            } else if (driver.GameSeconds() >= nextMove) {
                driver.Trace(BoardBot::PlanDrag(board));
            }
            return reason;
        },
        seconds);
}

void PlayUntil(const Line& line) {
    const std::string& node = line.Word(0);
    Play(
        line.driver, [&] { return FindShown(node) ? "" : node + " is not shown"; }, line.Number(1, LongestBattle));
}

void PlayFor(const Line& line) {
    const double end = line.driver.GameSeconds() + line.Number(0);
    Play(
        line.driver, [&] { return line.driver.GameSeconds() >= end && IsMyTurn() ? "" : "the board takes no move"; },
        line.Number(0) + Patience);
}

// Lets the battle run with no move, as a player who only watches, but reads what the guide says and picks a skill when
// asked, and ends once neither covers the field.
void WatchFor(const Line& line) {
    Driver& driver = line.driver;
    const double end = driver.GameSeconds() + line.Number(0);
    driver.WaitOut(
        [&] {
            if (TryTap(driver, "eventTalkPopup/pnlClickable") || TryTap(driver, ChosenCard()))
                return "a popup is shown";
            if (driver.GameSeconds() < end) return "the time has not passed";
            return Time::Scale() > 0 ? "" : "the battle is paused";
        },
        line.Number(0) + Patience);
}

template <bool (EnemyAction::*is)() const>
int CountEnemies() {
    int count = 0;
    for (const CharaCore* enemy : Battle().GetEnemyMaster()->Enemies()) {
        const auto* action = dynamic_cast<const EnemyAction*>(enemy->charaAction());
        count += enemy->IsActiveAndAlive() && action && (action->*is)();
    }
    return count;
}

int CountBosses() {
    return CountEnemies<&EnemyAction::IsBoss>();
}

template <bool (EnemyAction::*is)() const>
void PlayUntilEnemy(const Line& line, const char* missing) {
    Driver& driver = line.driver;
    Play(
        driver,
        [&] {
            if (CountEnemies<is>() > 0) return "";
            TryTap(driver, "continuePopup/btnYes");
            return missing;
        },
        line.Number(0, LongestBattle));
}

void PlayUntilBoss(const Line& line) {
    PlayUntilEnemy<&EnemyAction::IsBoss>(line, "no boss has come");
}

void PlayUntilElite(const Line& line) {
    PlayUntilEnemy<&EnemyAction::IsElite>(line, "no elite has come");
}

void ExpectDraws(const Line& line) {
    Display& display = line.driver.GetDisplay();
    display.Draw();
    const int draws = display.LastCost().drawCalls;
    if (static_cast<float>(draws) > line.Number(0))
        throw Failure(fmt::format("the picture takes {} draw calls", draws));
}

template <auto read>
std::string OfBattle(const Driver&, std::string_view) {
    return fmt::format("{}", (Battle().*read)());
}

std::string PartyExp(const Driver&, std::string_view) {
    int sum = 0;
    for (const MemberResult& guard : CharacterModel::Instance().CalcMemberExps(0, 0)) sum += guard.nowExp;
    return std::to_string(sum);
}

const Command commands[] = {
    {"play-until NODE [SECONDS]", "makes moves, reads lessons and picks skills until it is shown", PlayUntil},
    {"play-for SECONDS", "the same for that long, and on until the board takes a move", PlayFor},
    {"play-until-boss [SECONDS]", "the same until a boss stands on the battlefield, going on after a defeat",
     PlayUntilBoss},
    {"watch-for SECONDS", "lets the battle run with no move, reading lessons and picking skills as they come",
     WatchFor},
    {"play-until-elite [SECONDS]", "the same until an elite stands on the battlefield", PlayUntilElite},
    {"prefer-skill ICON",
     "from now on the skill of that icon is taken whenever it is offered; none for the middle card", PreferSkill},
    {"expect-draws MOST", "the picture takes no more draw calls than that", ExpectDraws},
};
const State states[] = {
    {"hero-life", "from 0 to 1", OfBattle<&GameMaster::HeroLife>},
    {"day-time", "seconds on the battle's day clock", OfBattle<&GameMaster::DayTimeSec>},
    {"skill-points", "the skill gauge, from 0 to 99", OfBattle<&GameMaster::SkillPointNow>},
    {"best-rank", "the highest rank that a guard has reached in the battle", OfBattle<&GameMaster::HighRank>},
    {"guards", "how many guards the board holds",
     [](const Driver&, std::string_view) { return std::to_string(BoardBot::CountGuards(*Battle().GetPuzzleField())); }},
    {"party-exp", "the experience that the party's guards have saved", PartyExp},
    {"bosses", "how many bosses stand on the battlefield",
     [](const Driver&, std::string_view) { return std::to_string(CountBosses()); }},
    {"enemies", "how many enemies stand on the battlefield, the boss and the elites too",
     [](const Driver&, std::string_view) {
         int count = 0;
         for (const CharaCore* enemy : Battle().GetEnemyMaster()->Enemies()) count += enemy->IsActiveAndAlive();
         return std::to_string(count);
     }},
    {"elites", "how many elites stand on the battlefield",
     [](const Driver&, std::string_view) { return std::to_string(CountEnemies<&EnemyAction::IsElite>()); }},
};

const bool registered = Register(commands) && Register(states);

}  // namespace
}  // namespace loam::playtest
