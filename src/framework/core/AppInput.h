// One snapshot of the input for each frame, the same for all who read it.
#pragma once

#include "engine/core/Math.h"

namespace loam {

struct InputInFrame {
    struct InputActionState {
        // Takes this sample. While held, the press counts again after the delay and then at every interval.
        void Input(bool isPress, float timeKeyRepeatDelay = 0, float timeKeyRepeatInterval = 0);

        bool isPressedPrev = false, isPressed = false, isRepeated = false;
        bool wasPressedThisFrame = false, wasReleasedThisFrame = false;
        double timePressStart = 0, timeLastRepeat = 0;
    };

    bool IsPauseStart() const { return actPause.wasPressedThisFrame; }
    bool IsPause() const { return actPause.isPressed; }

    InputActionState actUIMoveUp, actUIMoveDown, actUIMoveLeft, actUIMoveRight;
    // The sums of the directions that are held, that repeat now, and that were pressed in this frame.
    Vec2 vec{0}, vecRepeated{0}, vecThisFrame{0};
    // The analogue direction, without the dead zone.
    Vec2 vecMove{0};
    InputActionState actPause;
    // The first finger, or the mouse while no finger touches.
    Vec2 posPointer{0};
    InputActionState actOnPointer;
    int touchCount = 0;
};

namespace AppInput {

// Samples the devices; only the first call of a frame does.
void Check();
InputInFrame GetInputInFrame();
bool IsPointerOverUI();

}  // namespace AppInput
}  // namespace loam
