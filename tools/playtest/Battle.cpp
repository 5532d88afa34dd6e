// Whole battles for journeys, played at a person's pace, and the states that tell how one stands.
#include <algorithm>
#include <vector>

#include <fmt/core.h>

#include "FieldReading.h"
#include "Nodes.h"
#include "Script.h"
#include "battle/chara/EnemyAction.h"
#include "battle/chara/GuardAction.h"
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

// The value below which that share of these lie, from 0 to 1; -1 of none.
float Quantile(std::vector<float> values, float share) {
    if (values.empty()) return -1;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<float>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Who stands over a boss: a guard at its post, another of the player's side (a guard away from its post, or the hero),
// or an enemy.
constexpr int Kinds = 3;
constexpr const char* KindNames[Kinds] = {"posted", "off_post", "enemies"};

int KindOf(const CharaCore& chara) {
    if (const auto* guard = chara.ActionAs<GuardAction>()) {
        const Vec3 apart = guard->positionTarget() - chara.GetObject().Position();
        return std::hypot(apart.x, apart.z) < 0.3f ? 0 : 1;
    }
    return dynamic_cast<const EnemyAction*>(chara.charaAction()) ? 2 : 1;
}

// Plays on through a boss's fight, as play-until does, until no boss stands or the stage has ended, and reads at every
// few frames how much of each boss the figures painted over it hide, and with the damage numbers too. Writes
// boss-worst.png whenever the figures hide more of it than in any frame before, and prints the worst, the median, the
// 90th percentile and the share of frames with more than a fifth hidden, the same by who hides it, how long the fight
// lasted and the hero's lowest life in it.
void PlayBossFight(const Line& line) {
    constexpr int ReadEvery = 5;
    Driver& driver = line.driver;
    std::vector<float> byFigures, byAll, byKind[Kinds];
    float worst = -1, heroLow = 1;
    double worstAt = 0;
    const double start = driver.GameSeconds();
    std::int64_t frame = 0;
    const auto before = driver.checkFrame;
    driver.checkFrame = [&]() -> std::string {
        std::string fault = before ? before() : "";
        if (++frame % ReadEvery != 0 || !GameMaster::Current() || !GameMaster::Current()->GetPuzzleField())
            return fault;
        heroLow = std::min(heroLow, GameMaster::Current()->HeroLife());
        const std::vector<FigureBox> figures = ReadFigures();
        const std::vector<Rect> numbers = ReadNumbers();
        for (const FigureBox& figure : figures) {
            if (!figure.isBoss || !figure.isStanding) continue;
            const float share = HiddenShare(figure, figures, {});
            byFigures.push_back(share);
            for (int kind = 0; kind < Kinds; ++kind) {
                std::vector<FigureBox> some{figure};
                for (const FigureBox& other : figures)
                    if (&other != &figure && KindOf(*other.chara) == kind) some.push_back(other);
                byKind[kind].push_back(HiddenShare(some.front(), some, {}));
            }
            byAll.push_back(HiddenShare(figure, figures, numbers));
            if (share > worst) {
                worst = share;
                worstAt = driver.GameSeconds() - start;
                driver.Screenshot("boss-worst");
            }
        }
        return fault;
    };
    struct Restore {
        Driver& driver;
        std::function<std::string()> before;
        ~Restore() { driver.checkFrame = before; }
    } restore{driver, before};
    bool isWon = true;
    Play(
        driver,
        [&] {
            if (FindShown("continuePopup")) {
                isWon = false;
                return "";
            }
            return CountBosses() > 0 ? "the boss stands" : "";
        },
        line.Number(0, LongestBattle));
    const auto over = [&](float most) {
        return std::count_if(byFigures.begin(), byFigures.end(), [&](float share) { return share > most; });
    };
    fmt::print(
        "boss_fight_s={:.1f} boss_won={} hero_low_pct={:.0f} boss_frames={} boss_hidden_worst_pct={:.0f} "
        "boss_hidden_worst_at_s={:.1f} boss_hidden_median_pct={:.0f} boss_hidden_p90_pct={:.0f} "
        "boss_hidden_over20_pct={:.0f} boss_hidden_with_numbers_median_pct={:.0f}\n",
        driver.GameSeconds() - start, isWon, heroLow * 100, byFigures.size(), worst, worstAt, Quantile(byFigures, 0.5f),
        Quantile(byFigures, 0.9f),
        byFigures.empty() ? -1.0 : 100.0 * static_cast<double>(over(20)) / static_cast<double>(byFigures.size()),
        Quantile(byAll, 0.5f));
    for (int kind = 0; kind < Kinds; ++kind)
        fmt::print("boss_hidden_by_{}_p90_pct={:.0f} boss_hidden_by_{}_worst_pct={:.0f}\n", KindNames[kind],
                   Quantile(byKind[kind], 0.9f), KindNames[kind], Quantile(byKind[kind], 1));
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
    {"play-boss-fight [SECONDS]",
     "the same until no boss stands or the stage is lost, printing how much of the boss the figures over it hide",
     PlayBossFight},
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
