// The picture that the game draws. Screen points are pixels of it, counted from its lower left corner.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace loam::Screen {

// 720 x 1280 until a display says otherwise.
Vec2i Size();
inline float Aspect() {
    return static_cast<float>(Size().x) / static_cast<float>(Size().y);
}

// Sets the portrait area that the display offers, in its own pixels.
void SetDisplaySize(Vec2i size);
// Draws at this width, or at the display's if that is smaller. The picture always has the display's shape.
void SetRenderWidth(int width);

// Writes the picture to a PNG file at the end of this frame, whether or not the frame is shown. The file appears whole
// or not at all; without a display, or where it cannot be written, there is none. The writing runs while the handle
// does.
RoutineHandle CaptureToFile(std::string path);

}  // namespace loam::Screen
