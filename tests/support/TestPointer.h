// A finger or mouse button that acts through Input::Feed, so it reaches only what a player could reach.
#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace loam {

// A screen point, or the middle of an object on a canvas.
struct ScreenSpot : Vec2 {
    ScreenSpot(Vec2 point) : Vec2(point) {}
    ScreenSpot(float x, float y) : Vec2(x, y) {}
    ScreenSpot(const Object& object);
    ScreenSpot(const Component& component) : ScreenSpot(component.GetObject()) {}
};

class TestPointer {
public:
    // `step` runs one frame; every operation calls it after each event.
    explicit TestPointer(Action step, int pointer = 0) : m_Step(std::move(step)), m_Pointer(pointer) {}

    void Down(ScreenSpot spot);
    void MoveTo(ScreenSpot spot, int frames = 1);
    void Up() { Send(PointerInput::Kind::Up); }
    void Cancel() { Send(PointerInput::Kind::Cancel); }
    void Tap(ScreenSpot spot);
    // Lets go while still moving, which flings a list.
    void Drag(ScreenSpot from, ScreenSpot to, int frames = 10);

private:
    void Send(PointerInput::Kind kind);

    Action m_Step;
    int m_Pointer;
    Vec2 m_Position{0};
};

}  // namespace loam
