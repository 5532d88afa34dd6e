#include "Errands.h"

#include <fmt/core.h>

#include "../Nodes.h"
#include "../Script.h"
#include "Audit.h"
#include "Controls.h"
#include "battle/puzzle/PuzzleField.h"
#include "database/player/DBTCharacter.h"
#include "harness/BoardBot.h"
#include "screens/home/mission/StageNodeButton.h"

namespace loam::playtest {
namespace {

constexpr float SecondsAllowed = 180, SecondsForBattle = 900, SecondsToLook = 0.3f, SecondsToThink = 1;
constexpr int PercentMarching = 20, PercentFinishing = 10, PartiesTried = 3;

// The ends of control names, the most wanted first.
using Wishes = std::span<const std::string_view>;
constexpr std::string_view WayToBattle[] = {"partySelectPopup/btnDecide", "areaStagePopup/btnStageNodeBase",
                                            "confirmPopup/btnYes"};
constexpr std::string_view WayBack[] = {"btnAgree", "btnStartMission", "btnClose", "btnCancel",     "btnNo",
                                        "btnBack",  "pnlClickable",    "pnlTitle", "btnTabMission", "homeView/btnLeft"};

bool IsReady(std::string_view path) {
    return TapObstacle(path).empty();
}

bool IsAtMap() {
    return Time::Scale() == 1 && IsReady("areaStagePopup/btnClose");
}

// The first merge's lesson lights one block and shows where it goes. That drag may have been spoilt by the monkey's
// own, so this one goes to either side, as a puzzled player would.
std::vector<Vec2> LessonDrag(Dice& dice) {
    const Object *hole = FindShown("pnlTutoMask/imgUnmask"), *frame = FindShown("pnlTutoMask/imgFrame");
    if (!hole || !frame) return {};
    const Vec2 from = ScreenCenter(*hole), shown = ScreenCenter(*frame);
    return {from, dice.Chance(50) ? shown : 2.f * from - shown};
}

// Makes a move to find out.
bool IsInBattle(Hands& hands) {
    const Handle<PuzzleField> board = OpenBoard();
    if (!board || !board->IsReadyAction()) return false;
    const bool canPause = IsReady("btnPause");
    hands.Note("calmly make a move");
    const std::vector<Vec2> lesson = LessonDrag(hands.dice);
    hands.Trace(MouseLeft, lesson.empty() ? BoardBot::PlanDrag(*board) : lesson);
    const bool isHeld = board && board->SelectedBlock();
    hands.Up(MouseLeft);
    return isHeld && canPause;
}

bool TapWish(Hands& hands, Wishes wishes) {
    const auto controls = Controls(false);
    for (const std::string_view wish : wishes) {
        for (const Object* control : controls) {
            if (!wish.ends_with(control->Name()) || !ControlName(*control).ends_with(wish)) continue;
            if (const auto* stage = control->Get<StageNodeButton>(); stage && stage->IsCloseFunction()) continue;
            const Target target = hands.AimAt(*control);
            if (!IsOnTop(*control, target.point)) continue;
            hands.Note("calmly tap " + target.name);
            hands.Tap(MouseLeft, target.point);
            return true;
        }
    }
    return false;
}

bool IsPartyRefused() {
    return IsReady("partySelectPopup/btnDecide") &&
           FindShown("partySelectPopup/btnDecide")->Get<UIButton>()->IsCloseFunction();
}

// The monkey leaves parties in pieces. This drags any guards in sight into the slots, which often makes a valid one.
void FillParty(Hands& hands) {
    for (const std::string_view button : {"partySelectPopup/btnParty", "partyPopup/btnTabDeck"}) {
        if (!TapWish(hands, {&button, 1})) return;
        hands.Idle(2 * SecondsToLook);
    }
    for (int no = 1; no <= DBTParty::MaxMembers; ++no) {
        const Object* guard = FindShown(fmt::format("scrCharacters/btnMember#{}", 1 + hands.dice.Below(8)));
        if (!guard) guard = FindShown("scrCharacters/btnMember");
        const Object* slot = FindShown(fmt::format("partyPopup/slot{}", no));
        if (!guard || !slot) return;
        hands.Note(fmt::format("calmly fill slot {}", no));
        hands.driver.Drag(ScreenCenter(*guard), ScreenCenter(*slot), 0.2f);
        hands.Idle(SecondsToLook);
    }
}

// For what has no plain way out, such as a choice of skills, and for a way that leads in a circle.
void TryAnything(Hands& hands) {
    const Target target = hands.Aim();
    hands.Note("calmly try " + target.name);
    hands.Tap(MouseLeft, target.point);
}

enum class Goal { MapOrBattle, Battle, EndOfBattle };

Goal ChooseGoal(Dice& dice) {
    if (OpenBoard()) return dice.Chance(PercentFinishing) ? Goal::EndOfBattle : Goal::MapOrBattle;
    return dice.Chance(PercentMarching) ? Goal::Battle : Goal::MapOrBattle;
}

void RestAtMap(Hands& hands) {
    hands.Idle(1);
    AuditHomeAtRest(hands.driver);
    // The next burst is better spent on the whole home than on this one popup.
    if (hands.dice.Chance(80)) TapWish(hands, WayBack);
}

void MoveOn(Hands& hands, Goal goal) {
    if (hands.dice.Chance(90) && ((goal == Goal::Battle && TapWish(hands, WayToBattle)) || TapWish(hands, WayBack)))
        return;
    if (hands.dice.Chance(40)) TryAnything(hands);
}

}  // namespace

void RunErrand(Hands& hands) {
    hands.EndPresses(PointerInput::Kind::Up);
    Goal goal = ChooseGoal(hands.dice);
    const float allowed = goal == Goal::EndOfBattle ? SecondsForBattle : SecondsAllowed;
    int partiesTried = 0;
    for (const double end = hands.driver.GameSeconds() + allowed; hands.driver.GameSeconds() < end;) {
        hands.Idle(SecondsToLook);
        if (IsInBattle(hands) && goal != Goal::EndOfBattle) return;
        if (goal != Goal::Battle && IsAtMap()) return RestAtMap(hands);

        if (OpenBoard() && IsReady("btnPause")) {
            hands.Idle(SecondsToThink);
        } else if (goal == Goal::Battle && IsPartyRefused()) {
            FillParty(hands);
            if (++partiesTried > PartiesTried) goal = Goal::MapOrBattle;
        } else {
            MoveOn(hands, goal);
        }
    }
    throw Stuck(fmt::format("dead end: the goal {} was not reached in {} s; the scene is {} and the time scale {}",
                            EnumName(goal), allowed, ReadState(hands.driver, "scene"), Time::Scale()));
}

}  // namespace loam::playtest
