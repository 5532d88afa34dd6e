/*
 * Holds events in a queue until BeginFrame applies them, in order, to the device state that the
 * polling functions read. BeginFrame stops at an event that would switch the same key, button or
 * finger a second time in the frame, or move a pointer that was switched in it. That event and
 * those behind it wait for the next frame.
 */
#include "engine/input/Input.h"

#include <bitset>
#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/PerRun.h"

namespace loam::Input {
namespace {

struct Devices {
    void Apply(const PointerInput& input) {
        const bool isRelease = input.kind == PointerInput::Kind::Up || input.kind == PointerInput::Kind::Cancel;
        if (input.pointer < 0) {
            mouse = input.position;
            // Fingers go before the mouse: while one is down, the mouse does not move the shared
            // pointer.
            if (touches.empty()) pointer = input.position;
            if (input.kind == PointerInput::Kind::Down) mouseButtons.insert(input.pointer);
            if (isRelease) mouseButtons.erase(input.pointer);
            return;
        }
        auto touch = std::ranges::find(touches, input.pointer, &Touch::pointer);
        if (touch == touches.end()) {
            // A finger is known from its press on, so a move or release without one is dropped.
            if (input.kind != PointerInput::Kind::Down) return;
            touch = touches.insert(touches.end(), {input.pointer});
        }
        touch->position = input.position;
        // Only the earliest finger leads the shared pointer. Once it lifts, the next in line leads
        // from its own next event on.
        if (touch == touches.begin()) pointer = input.position;
        if (isRelease) touches.erase(touch);
    }
    void Apply(const WheelInput&) {}
    void Apply(const KeyInput& input) { keys[static_cast<size_t>(input.key)] = input.isDown; }
    void Apply(const StickInput& input) { stick = input.value; }

    std::deque<InputEvent> waiting;
    std::vector<InputEvent> ofThisFrame;
    std::bitset<static_cast<size_t>(Key::Count)> keys;
    std::set<int> mouseButtons;
    std::vector<Touch> touches;
    Vec2 stick{0}, mouse{-1}, pointer{-1};
};

// The button, key or finger that the event presses or releases: its device and its number.
std::optional<std::pair<size_t, int>> SwitchOf(const InputEvent& event) {
    // The variant's index keeps W, which is key 0, apart from finger 0.
    if (const auto* key = std::get_if<KeyInput>(&event)) return std::pair(event.index(), static_cast<int>(key->key));
    const auto* pointer = std::get_if<PointerInput>(&event);
    if (pointer && pointer->kind != PointerInput::Kind::Move) return std::pair(event.index(), pointer->pointer);
    return std::nullopt;
}

}  // namespace

void Feed(const InputEvent& event) {
    PerRun<Devices>().waiting.push_back(event);
}

bool IsDown(Key key) {
    return PerRun<Devices>().keys[static_cast<size_t>(key)];
}

Vec2 Stick() {
    return PerRun<Devices>().stick;
}

Vec2 MousePosition() {
    return PerRun<Devices>().mouse;
}

bool IsMouseDown(int button) {
    return PerRun<Devices>().mouseButtons.contains(button);
}

std::span<const Touch> Touches() {
    return PerRun<Devices>().touches;
}

Vec2 PointerPosition() {
    return PerRun<Devices>().pointer;
}

std::span<const InputEvent> BeginFrame() {
    Devices& devices = PerRun<Devices>();
    devices.ofThisFrame.clear();
    std::set<std::pair<size_t, int>> switched;
    // An event leaves the queue only after it was applied, so one that breaks the loop is still in
    // front next frame.
    for (; !devices.waiting.empty(); devices.waiting.pop_front()) {
        const InputEvent& event = devices.waiting.front();
        // Whoever polls must also see where a press or release happened, so the pointer rests there for this frame.
        const auto* pointer = std::get_if<PointerInput>(&event);
        if (pointer && switched.contains({event.index(), pointer->pointer})) break;
        // The insertion fails for a switch that has already changed. A press and release of Space
        // that wait together thus take two frames.
        if (const auto which = SwitchOf(event); which && !switched.insert(*which).second) break;
        std::visit([&](const auto& input) { devices.Apply(input); }, event);
        devices.ofThisFrame.push_back(event);
    }
    // The span holds until the next call; Feed touches only the waiting queue.
    return devices.ofThisFrame;
}

}  // namespace loam::Input
