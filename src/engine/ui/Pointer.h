// Pointer events of the interface. The topmost graphic that takes hits is the target, and an event bubbles up from it
// to the first object with an active and enabled component that handles its family. All such components of that
// object hear it. Enter and exit reach every handler on the way up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace loam {

struct PointerEvent {
    int pointer = MouseLeft;
    // In screen points.
    Vec2 position{0}, pressPosition{0}, delta{0};
    Vec2 wheel{0};
    // The object that receives the drag. OnBeginDrag may hand the drag on by changing it; the new one then begins.
    Handle<Object> dragged;
};

// Up goes to whoever took the down. Click follows it when the pointer is still over that object and no other object
// has taken the press as a drag.
class PressHandler {
public:
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    // A drag ended over this object.
    virtual void OnDrop(PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    // A press that will come here if it turns into a drag.
    virtual void OnDragPossible(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    virtual void OnWheel(PointerEvent& event) = 0;

protected:
    ~WheelHandler() = default;
};

namespace Pointers {

// The object, or its nearest ancestor, with an active and enabled handler of that family.
template <class Handler>
Object* Receiver(Object* object) {
    for (; object; object = object->Parent())
        for (const auto& component : object->Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return object;
    return nullptr;
}

// Every object that takes hits at the screen point, the topmost first.
std::vector<Object*> HitsAt(Vec2 screenPoint);
// Whether the mouse or the first finger is over one.
bool IsOverInterface();
// Unscaled seconds since a press last ended: 0 while one is held, and infinite before the first press. A pause between
// taps runs from the release, so that a long press counts as a tap that lasted, not as a rest.
double SinceRelease();
// How many times a pointer has gone down, and the screen point where one last did; (0, 0) before the first press.
std::uint64_t PressCount();
Vec2 LastPressPosition();

// For the Engine.
void Dispatch(std::span<const InputEvent> events);

}  // namespace Pointers
}  // namespace loam
