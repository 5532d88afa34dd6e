// The state of the input devices. The program feeds events as they arrive, and the Engine applies them at the start of
// the next frame. A press and its release never fall into the same frame, so polling misses no tap.
#pragma once

#include <span>
#include <variant>

#include "engine/core/Math.h"

namespace loam {

// Keyboard keys and gamepad buttons.
enum class Key { W, A, S, D, Up, Down, Left, Right, Escape, PadUp, PadDown, PadLeft, PadRight, PadStart, Space, Count };

// Fingers are pointers 0 and up; the mouse is one pointer for each button.
inline constexpr int MouseLeft = -1, MouseRight = -2, MouseMiddle = -3;

struct PointerInput {
    // Cancel ends a press without a click, as when the window loses the focus.
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    int pointer = MouseLeft;
    Vec2 position{0};
};
struct WheelInput {
    Vec2 steps{0};
};
struct KeyInput {
    Key key = Key::Escape;
    bool isDown = false;
};
struct StickInput {
    Vec2 value{0};
};
using InputEvent = std::variant<PointerInput, WheelInput, KeyInput, StickInput>;

namespace Input {

struct Touch {
    int pointer = 0;
    Vec2 position{0};
};

void Feed(const InputEvent& event);

bool IsDown(Key key);
// The gamepad's left stick, y up.
Vec2 Stick();
Vec2 MousePosition();
bool IsMouseDown(int button = MouseLeft);
// The fingers on the screen, the earliest first.
std::span<const Touch> Touches();
// Where the mouse or the first finger was last.
Vec2 PointerPosition();

// For the Engine: applies the events that are due and gives them in order.
std::span<const InputEvent> BeginFrame();

}  // namespace Input
}  // namespace loam
