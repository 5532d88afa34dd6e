// Hands the system's events to the running Engine: devices to Input, and the window's state to the Application.
#pragma once

#include <cstdint>
#include <map>

#include "engine/input/Input.h"

union SDL_Event;

namespace loam {

class Display;

class SystemEvents {
public:
    // It tells the display when the system has lost what the window showed.
    explicit SystemEvents(Display& display);
    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;
    ~SystemEvents();

    // Passes on all that is waiting.
    void Poll();

    bool IsQuitRequested() const { return m_IsQuitRequested; }
    // From onSuspend until onResume.
    bool IsSuspended() const { return m_IsSuspended; }

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(int change);
    void HandleMouseButton(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleStick(int axis, float value);
    void FeedPointer(PointerInput::Kind kind, int pointer, Vec2 windowFraction);
    void Leave();
    void Suspend();
    void Resume();

    Display& m_Display;
    bool m_HasGamepads = false;
    bool m_IsQuitRequested = false, m_IsSuspended = false, m_IsAway = false;
    // The pointers that are down, and where.
    std::map<int, Vec2> m_Pressed;
    std::map<std::int64_t, int> m_PointerOfFinger;
    Vec2 m_Stick{0};
};

}  // namespace loam
