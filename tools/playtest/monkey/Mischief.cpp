/*
 * Defines the deeds of a burst and the odds of each. The constructor fills a bag with function
 * pointers, and Step draws one, runs it on the shared Hands, then gives the game a frame and a
 * pause. The deeds keep no state of their own: a pointer left down is remembered by Hands until a
 * later deed presses it again, lifts it or ends all presses. Those that need a board fall back to
 * a tap when there is none.
 */
#include "Mischief.h"

#include <fmt/core.h>

#include "Controls.h"
#include "battle/puzzle/PuzzleField.h"
#include "harness/BoardBot.h"

namespace loam::playtest {
namespace {

constexpr double Minute = 60, Hour = 60 * Minute, Day = 24 * Hour;

int AnyPointer(Hands& hands) {
    // Repeats are weights: the left mouse button and finger 0 get two fifths each, finger 1 the
    // rest.
    return hands.dice.Pick({MouseLeft, MouseLeft, 0, 0, 1});
}

Vec2 Aim(Hands& hands, std::string_view deed, int pointer) {
    const Target target = hands.Aim();
    // Noted before the caller presses, so a deed that fails is already in the report.
    hands.Note(fmt::format("{} {} with pointer {}", deed, target.name, pointer));
    return target.point;
}

void Frames(Hands& hands, int atMost) {
    // The draw runs from 0 to atMost inclusive, so there may be no extra frame at all.
    for (int frames = hands.dice.Below(atMost + 1); frames > 0; --frames) hands.driver.Step();
}

void Tap(Hands& hands) {
    const int pointer = AnyPointer(hands);
    hands.Tap(pointer, Aim(hands, "tap", pointer));
}

void DoubleTap(Hands& hands) {
    const int pointer = AnyPointer(hands);
    const Vec2 point = Aim(hands, "double-tap", pointer);
    hands.Tap(pointer, point);
    Frames(hands, 8);
    hands.Tap(pointer, point);
}

void OtherButton(Hands& hands) {
    const int button = hands.dice.Pick({MouseRight, MouseRight, MouseMiddle});
    hands.Tap(button, Aim(hands, "click", button));
}

// Both land in one frame, and lift together or nearly so.
void TwoFingers(Hands& hands) {
    for (const int finger : {0, 1}) hands.Down(finger, Aim(hands, "together, tap", finger));
    // So far both presses have only been fed; this step is what puts them into the same frame.
    hands.driver.Step();
    hands.Up(0);
    if (hands.dice.Chance(50)) Frames(hands, 6);
    hands.Up(1);
}

void Hold(Hands& hands) {
    const int pointer = AnyPointer(hands);
    hands.Down(pointer, Aim(hands, "hold", pointer));
    hands.Idle(hands.dice.Between(0.3f, 1.6f));
    hands.Up(pointer);
}

// The press stays down through the steps that follow.
void Press(Hands& hands) {
    // AnyPointer leaves out 2, so later taps and drags do not lift a press made with it.
    const int pointer = hands.dice.Pick({MouseLeft, 0, 1, 2});
    hands.Down(pointer, Aim(hands, "press", pointer));
}

void LetGo(Hands& hands) {
    hands.Note("let go");
    hands.EndPresses(PointerInput::Kind::Up);
}

void Drag(Hands& hands) {
    const int pointer = AnyPointer(hands);
    // The two are evaluated in this order, which keeps "drag" ahead of "to" in the notes.
    const Vec2 from = Aim(hands, "drag", pointer), to = Aim(hands, "  to", pointer);
    // The bend makes some drags start across a list and others along it.
    const Vec2 bend = from + Vec2{hands.dice.Between(-60, 60), hands.dice.Between(-60, 60)};
    hands.Trace(pointer, std::array{from, bend, Lerp(bend, to, 0.5f), to});
    if (hands.dice.Chance(80))
        hands.Up(pointer);
    else
        hands.Note("  and keep it down");
}

// Good moves carry a battle on to its skills, chests and victory.
void GoodMove(Hands& hands) {
    const PuzzleField* board = OpenBoard();
    if (!board || !board->IsReadyAction()) return Tap(hands);
    hands.Note("make a good move");
    hands.EndPresses(PointerInput::Kind::Up);
    hands.driver.Step();
    // The frame just stepped may have ended the battle or stopped its clock, so the board is
    // looked up again and the old pointer is not used.
    if (board = OpenBoard(); board && board->IsReadyAction()) hands.Trace(MouseLeft, BoardBot::PlanDrag(*board));
    hands.Up(MouseLeft);
}

// Lets the battle run on, played or neglected, and stops at the very moment when something comes between.
template <bool isPlayed>
void Fight(Hands& hands) {
    if (!OpenBoard()) return Tap(hands);
    hands.Note(isPlayed ? "fight on" : "neglect the battle");
    // Idles for up to 10 s when played and 40 s when neglected, in tenths, so that a popup or the
    // end of the battle is noticed within one of them.
    for (int tenth = 0; tenth < (isPlayed ? 100 : 400) && OpenBoard(); ++tenth) {
        // Tries a move in rounds 0, 15, 30 and so on to 90, seven at most. The loop's condition
        // has just found the board, so it is not null here.
        if (isPlayed && tenth % 15 == 0 && OpenBoard()->IsReadyAction()) GoodMove(hands);
        hands.Idle(0.1f);
    }
}

void Wheel(Hands& hands) {
    // The pointer must be over the target before the wheel turns. Both inputs wait for the frame
    // that Mischief::Step adds.
    hands.Move(MouseLeft, Aim(hands, "turn the wheel over", MouseLeft));
    Input::Feed(WheelInput{{0, hands.dice.Between(-12, 12)}});
}

void PressKey(Hands& hands) {
    const Key key = hands.dice.Pick({Key::Escape, Key::Escape, Key::Space, Key::PadStart, Key::Left});
    hands.Note(fmt::format("key {}", EnumName(key)));
    hands.driver.PressKey(key);
}

void Wait(Hands& hands) {
    const float seconds = hands.dice.Between(0.3f, 2);
    hands.Note(fmt::format("wait {:.1f}", seconds));
    hands.Idle(seconds);
}

void LongFrame(Hands& hands) {
    // From a frame that takes no time at all to one of ten minutes.
    const float seconds = hands.dice.Pick({0.f, 0.25f, 1.f, 5.f, 600.f});
    hands.Note(fmt::format("stall {}", seconds));
    hands.driver.Step(seconds);
}

void JumpClock(Hands& hands) {
    const double span = hands.dice.Pick({Minute, Hour, 5 * Hour, Day, Day, 8 * Day, 400 * Day});
    const double seconds = hands.dice.Chance(65) ? span : -span;
    hands.Note(fmt::format("clock {:+}s", seconds));
    hands.driver.MoveWallClock(seconds);
}

void Suspend(Hands& hands) {
    hands.Note("suspend and resume");
    // Ends the presses as cancelled, not lifted, and leaves Hands with no pointer down when the
    // game resumes.
    hands.EndPresses(PointerInput::Kind::Cancel);
    hands.driver.Suspend();
    Frames(hands, 2);
    // Now and then the clock jumps while the game is suspended, as for a player who comes back
    // days later.
    if (hands.dice.Chance(20)) JumpClock(hands);
    hands.driver.Resume();
}

void Resize(Hands& hands) {
    // Widths run from 240 to 1139 and heights from 320 to 1519, so the window can also be wider
    // than it is high.
    const Vec2i size{240 + hands.dice.Below(900), 320 + hands.dice.Below(1200)};
    hands.Note(fmt::format("resize the window to {} x {}", size.x, size.y));
    hands.driver.Resize(size);
}

void Draw(Hands& hands) {
    // The first picture after a start loads every atlas, so most of these steps pass.
    if (hands.dice.Chance(75)) return;
    hands.Note("draw the frame");
    hands.driver.GetDisplay().Capture();
}

void Restart(Hands& hands) {
    hands.Note("restart");
    hands.EndPresses(PointerInput::Kind::Cancel);
    hands.driver.Stop();
    hands.driver.Start();
}

// With every kind in the bag, these 687 entries and 150 taps make 837, so a good move comes about
// 24 times in 100 and a restart once in 837. Each kind left out makes the others likelier.
constexpr std::pair<void (*)(Hands&), int> Weights[] = {
    {DoubleTap, 60},    {TwoFingers, 90}, {OtherButton, 20}, {Hold, 20},    {Press, 30},
    {LetGo, 30},        {Drag, 100},      {GoodMove, 200},   {Wheel, 25},   {PressKey, 10},
    {Wait, 20},         {LongFrame, 20},  {JumpClock, 10},   {Suspend, 15}, {Fight<true>, 15},
    {Fight<false>, 15}, {Resize, 5},      {Draw, 1},         {Restart, 1},
};
constexpr int WeightOfTap = 150;

}  // namespace

// Taps go in without a throw, so the bag is never empty and Step always has something to pick.
Mischief::Mischief(Hands& hands)
    : m_Hands(hands), m_Bag(WeightOfTap, Tap), m_LongestPause(hands.dice.Pick({0.f, 0.1f, 0.3f, 0.6f})) {
    for (const auto& [kind, weight] : Weights)
        if (hands.dice.Chance(65)) m_Bag.insert(m_Bag.end(), weight, kind);
}

void Mischief::Step() {
    m_Hands.dice.Pick(m_Bag)(m_Hands);
    // Delivers what deeds such as Press and Wheel have only fed. With a longest pause of 0, Idle
    // then adds no frame.
    m_Hands.driver.Step();
    m_Hands.Idle(m_Hands.dice.Between(0, m_LongestPause));
}

}  // namespace loam::playtest
