/*
 * Turns the system's events into the engine's input, typed text and calls of onSuspend and
 * onResume. Poll empties the queue into Handle, which picks a helper by the event's type; mouse
 * and fingers meet in FeedPointer, which takes fractions of the window. m_Pressed holds the last
 * position of each pointer that is down, both to number new fingers and to let Leave cancel the
 * presses. Being away and being suspended are separate: losing the focus sets only the first,
 * minimising sets both, and Resume ends both.
 */
#include "engine/platform/SystemEvents.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/input/Typing.h"
#include "engine/platform/Display.h"

namespace loam {
namespace {

using Kind = PointerInput::Kind;

// The length below which the stick counts as at rest, where a full push along one axis is 1.
constexpr float StickDeadZone = 0.15f;

// By position, so that W, A, S and D lie together on every layout.
constexpr std::pair<int, Key> KeyboardKeys[] = {
    {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},           {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape}};

constexpr std::pair<int, Key> PadButtons[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},
                                              {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown},
                                              {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft},
                                              {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight},
                                              {SDL_CONTROLLER_BUTTON_START, Key::PadStart}};

constexpr std::pair<int, int> MouseButtons[] = {
    {SDL_BUTTON_LEFT, MouseLeft}, {SDL_BUTTON_RIGHT, MouseRight}, {SDL_BUTTON_MIDDLE, MouseMiddle}};

// A code that the table lacks feeds nothing.
void FeedKey(std::span<const std::pair<int, Key>> keys, int code, int state) {
    for (const auto& [known, key] : keys)
        if (known == code) Input::Feed(KeyInput{key, state == SDL_PRESSED});
}

}  // namespace

// Gamepads are optional: where their subsystem does not start, all other input still works, and
// the destructor leaves alone what was not started.
SystemEvents::SystemEvents(Display& display)
    : m_Display(display), m_HasGamepads(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SystemEvents::~SystemEvents() {
    if (m_HasGamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SystemEvents::Poll() {
    // Text input follows whether anything listens for text, and is switched only when that has
    // changed since the last poll.
    if (const bool isTyping = bool(Typing::OnText()); isTyping != bool(SDL_IsTextInputActive()))
        isTyping ? SDL_StartTextInput() : SDL_StopTextInput();
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void SystemEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: m_IsQuitRequested = true; return;
        case SDL_WINDOWEVENT: return HandleWindow(event.window.event);
        case SDL_APP_WILLENTERBACKGROUND: return Suspend();
        case SDL_APP_DIDENTERFOREGROUND: return Resume();

        case SDL_MOUSEMOTION:
            // Motion that SDL made up from a finger; HandleFinger feeds the real one.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Motion goes out as MouseLeft whichever button is held, and also when none is. A
            // mouse at 200 in a window 800 wide is at the fraction 0.25.
            return FeedPointer(Kind::Move, MouseLeft, Vec2(event.motion.x, event.motion.y) / m_Display.WindowSize());
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return HandleMouseButton(event);
        case SDL_MOUSEWHEEL: return Input::Feed(WheelInput{{event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event);

        case SDL_TEXTINPUT: return Typing::OnText()(event.text.text);
        case SDL_KEYDOWN:
            // These two come before the test for repeats, so a key held down keeps sending them to
            // the typed text.
            if (event.key.keysym.sym == SDLK_BACKSPACE) Typing::OnText()(Typing::Backspace);
            if (event.key.keysym.sym == SDLK_RETURN) Typing::OnText()(Typing::Enter);
            [[fallthrough]];
        case SDL_KEYUP:
            // Repeats of a held key would otherwise look like new presses to the game.
            if (!event.key.repeat) FeedKey(KeyboardKeys, event.key.keysym.scancode, event.key.state);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return FeedKey(PadButtons, event.cbutton.button, event.cbutton.state);
        case SDL_CONTROLLERAXISMOTION:
            // The axis runs from -32768 to 32767, so the lowest value lands just beyond -1;
            // HandleStick brings the length back to 1.
            return HandleStick(event.caxis.axis, static_cast<float>(event.caxis.value) / SDL_JOYSTICK_AXIS_MAX);
        // SDL reports the buttons and sticks of opened controllers only. Here `which` is a device
        // index, while in the removal below it is an instance ID.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED:
            return SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        default: return;
    }
}

void SystemEvents::HandleWindow(int change) {
    switch (change) {
        // The game is not suspended in a window that merely lost the focus, but its presses are
        // cancelled, since their release may go to another window.
        case SDL_WINDOWEVENT_FOCUS_LOST: return Leave();
        case SDL_WINDOWEVENT_MINIMIZED: return Suspend();
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Resume();
        // Uncovered, or shown again: a picture that is not painted anew would leave it as the system cleared it.
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: m_Display.PaintAgain(); return Resume();
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: return m_Display.PaintAgain();
        default: return;
    }
}

// The system also sends each finger as the mouse, and may send the mouse as a finger. Those echoes are left out: a
// tap that came twice would press twice, and its second press could act on what the first one's tap put on top.
void SystemEvents::HandleMouseButton(const SDL_Event& event) {
    const SDL_MouseButtonEvent& click = event.button;
    if (click.which == SDL_TOUCH_MOUSEID) return;
    // Buttons outside the table, such as those on a mouse's side, are dropped.
    for (const auto& [button, pointer] : MouseButtons)
        if (button == click.button)
            FeedPointer(click.state == SDL_PRESSED ? Kind::Down : Kind::Up, pointer,
                        Vec2(click.x, click.y) / m_Display.WindowSize());
}

void SystemEvents::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // A trackpad's fingers are not on the screen.
    if (finger.touchId == SDL_MOUSE_TOUCHID || SDL_GetTouchDeviceType(finger.touchId) > SDL_TOUCH_DEVICE_DIRECT) return;
    if (event.type == SDL_FINGERDOWN) {
        // The lowest number that is not pressed: with 0 and 2 down, a new finger becomes 1.
        int unused = 0;
        while (m_Pressed.contains(unused)) ++unused;
        m_PointerOfFinger.try_emplace(finger.fingerId, unused);
    }
    const auto known = m_PointerOfFinger.find(finger.fingerId);
    // A finger that was down when Leave cleared the map is ignored until it touches anew.
    if (known == m_PointerOfFinger.end()) return;
    const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down : event.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
    // SDL gives a finger's place in fractions of the window already, so nothing is divided here.
    FeedPointer(kind, known->second, {finger.x, finger.y});
    if (kind == Kind::Up) m_PointerOfFinger.erase(known);
}

// An event carries one axis, so m_Stick keeps the other from before. SDL's vertical axis grows
// downwards and is negated, which makes up positive.
void SystemEvents::HandleStick(int axis, float value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        m_Stick.x = value;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        m_Stick.y = -value;
    else
        return;
    const float length = glm::length(m_Stick);
    // (0.1, 0.1) is 0.14 long and becomes zero, (0.3, 0.4) passes unchanged, and a corner at (1,
    // 1) is shortened to about (0.71, 0.71), so that a diagonal is no stronger than a straight
    // push.
    Input::Feed(StickInput{length < StickDeadZone ? Vec2(0) : m_Stick / std::max(length, 1.f)});
}

void SystemEvents::FeedPointer(Kind kind, int pointer, Vec2 windowFraction) {
    const Vec2 position = m_Display.WindowToScreen(windowFraction);
    // A release without a press is dropped, such as one that arrives after Leave has cancelled its
    // pointer. Erasing here also keeps the next line from storing the pointer again.
    if (kind == Kind::Up && m_Pressed.erase(pointer) == 0) return;
    // A move of a pointer that is not down is fed but not stored, or Leave would cancel a press
    // that never was.
    if (kind == Kind::Down || m_Pressed.contains(pointer)) m_Pressed[pointer] = position;
    Input::Feed(PointerInput{kind, pointer, position});
}

void SystemEvents::Leave() {
    m_IsAway = true;
    // Each press ends where it was last seen, as a Cancel and not an Up.
    for (const auto& [pointer, position] : m_Pressed) Input::Feed(PointerInput{Kind::Cancel, pointer, position});
    m_Pressed.clear();
    m_PointerOfFinger.clear();
}

void SystemEvents::Suspend() {
    Leave();
    // The cancels are fed before onSuspend runs, and a second cause, such as going to the
    // background once minimised, does not call it again.
    if (!std::exchange(m_IsSuspended, true)) Application::Current().onSuspend();
}

void SystemEvents::Resume() {
    m_IsSuspended = false;
    // Restoring a window may bring both a restore and a focus event; only the first calls
    // onResume. It also runs after a mere loss of focus, for which onSuspend was not called.
    if (std::exchange(m_IsAway, false)) Application::Current().onResume();
}

}  // namespace loam
