/*
 * Turns the state of the devices into one snapshot a frame, held in per-run storage. Check must
 * run before the frame's readers do: it samples the directions, the pause keys and the pointer,
 * and passes each as pressed or not to an InputActionState, which works out edges and repeats by
 * comparing with the sample before. The getters only read what Check has left.
 */
#include "framework/core/AppInput.h"

#include "engine/core/PerRun.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Pointer.h"

namespace loam {

void InputInFrame::InputActionState::Input(bool isPress, float timeKeyRepeatDelay, float timeKeyRepeatInterval) {
    const double now = Time::UnscaledNow();
    isPressedPrev = std::exchange(isPressed, isPress);
    wasPressedThisFrame = isPressed && !isPressedPrev;
    wasReleasedThisFrame = !isPressed && isPressedPrev;
    // The press itself counts as the first repeat. With a delay of 0.3 and an interval of 0.1, a
    // key pressed at 10.0 repeats from 10.3 and then from 10.4, at the first sample past each.
    // With both at 0, every sample of the hold repeats.
    if (isPressed && isPressedPrev) {
        isRepeated = now >= timePressStart + timeKeyRepeatDelay && now >= timeLastRepeat + timeKeyRepeatInterval;
        if (isRepeated) timeLastRepeat = now;
    } else {
        isRepeated = isPressed;
        timePressStart = isPressed ? now : 0;
        timeLastRepeat = 0;
    }
}

namespace AppInput {
namespace {

constexpr float VecThreshold = 0.2f, TimeKeyRepeatDelay = 0.3f, TimeKeyRepeatInterval = 0.1f;

struct Sample {
    InputInFrame input;
    bool isPointerOverUI = false;
    std::int64_t frame = -1;
};

// The strongest of the gamepad's cross, the keyboard and the stick.
Vec2 ReadVec() {
    using enum Key;
    // Two keys for the same direction count once, and opposite directions cancel out.
    const auto held = [](auto... keys) { return (Input::IsDown(keys) || ...) ? 1.f : 0.f; };
    const Vec2 sources[] = {Normalized(Vec2(held(PadRight) - held(PadLeft), held(PadUp) - held(PadDown))),
                            Normalized(Vec2(held(D, Right) - held(A, Left), held(W, Up) - held(S, Down))),
                            Input::Stick()};
    // The first of equally long vectors wins, so the cross goes before the keyboard.
    return std::ranges::max(sources, {}, [](const Vec2& source) { return glm::length(source); });
}

void SampleDirections(InputInFrame& input) {
    const Vec2 value = ReadVec();
    const std::pair<InputInFrame::InputActionState*, Vec2> directions[] = {{&input.actUIMoveUp, {0, 1}},
                                                                           {&input.actUIMoveDown, {0, -1}},
                                                                           {&input.actUIMoveLeft, {-1, 0}},
                                                                           {&input.actUIMoveRight, {1, 0}}};
    input.vec = input.vecRepeated = input.vecThisFrame = input.vecMove = Vec2(0);
    for (const auto& [state, unit] : directions) {
        // The dot product is the share of the input along this direction. For (0.6, 0.1) only
        // right passes the threshold: vec becomes (1, 0) and vecMove (0.6, 0), while the 0.1
        // upward is dropped.
        const float amount = glm::dot(value, unit);
        state->Input(amount > VecThreshold, TimeKeyRepeatDelay, TimeKeyRepeatInterval);
        if (!state->isPressed) continue;
        input.vec += unit;
        input.vecMove += unit * amount;
        if (state->isRepeated) input.vecRepeated += unit;
        if (state->wasPressedThisFrame) input.vecThisFrame += unit;
    }
}

}  // namespace

void Check() {
    Sample& sample = PerRun<Sample>();
    // A second sample in the same frame would find the key already held and clear
    // wasPressedThisFrame before all readers had seen it.
    if (std::exchange(sample.frame, Time::Frame()) == Time::Frame()) return;
    sample.isPointerOverUI = Pointers::IsOverInterface();

    InputInFrame& input = sample.input;
    SampleDirections(input);
    input.actPause.Input(Input::IsDown(Key::Escape) || Input::IsDown(Key::PadStart));
    input.touchCount = static_cast<int>(Input::Touches().size());
    input.actOnPointer.Input(input.touchCount > 0 || Input::IsMouseDown());
    input.posPointer = Input::PointerPosition();
}

// Returns a copy. Before the frame's Check it is still the snapshot of the frame before.
InputInFrame GetInputInFrame() {
    return PerRun<Sample>().input;
}

bool IsPointerOverUI() {
    return PerRun<Sample>().isPointerOverUI;
}

}  // namespace AppInput
}  // namespace loam
