// The monkey's fingers, mouse and watch. Several pointers can act within one frame, a press may be left down for later
// steps to find, and the latest deeds are kept for the report of a failure.
#pragma once

#include <deque>
#include <map>

#include "../Driver.h"
#include "Dice.h"
#include "engine/scene/Object.h"

namespace loam::playtest {

struct Target {
    Vec2 point;
    std::string name;
};

class Hands {
public:
    Hands(Driver& driver, std::uint32_t seed) : driver(driver), dice(seed) {}

    // Mostly a control that would react, the less used the likelier; else a locked or covered one, or any point.
    Target Aim();
    Target AimAt(const Object& control);

    // These take effect with the next frame.
    void Down(int pointer, Vec2 point);
    void Move(int pointer, Vec2 point);
    void Up(int pointer);
    void EndPresses(PointerInput::Kind kind);

    void Tap(int pointer, Vec2 point);
    // Presses the first point and goes through the others, leaving the pointer down.
    void Trace(int pointer, std::span<const Vec2> points);
    // In a few long frames, which cost less than many short ones.
    void Idle(float seconds);

    void Note(std::string_view deed);
    const std::deque<std::string>& Notes() const { return m_Notes; }
    // How often each control has been aimed at.
    const NameMap<int>& Aims() const { return m_Aims; }

    Driver& driver;
    Dice dice;

private:
    Vec2 PointIn(const Object& control);
    std::optional<Target> AimAtReady();
    Target AimAtCell();
    Target AimAtAnything();

    std::map<int, Vec2> m_Pressed;
    NameMap<int> m_Aims;
    std::deque<std::string> m_Notes;
};

}  // namespace loam::playtest
