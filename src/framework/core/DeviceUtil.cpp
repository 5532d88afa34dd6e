/*
 * Passes display settings on to the engine and keeps, for each run, whether vibration is allowed
 * and when it last happened.
 */
#include "framework/core/DeviceUtil.h"

#include "engine/core/Environment.h"
#include "engine/core/PerRun.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace loam::DeviceUtil {
namespace {

constexpr int ShortMilliseconds = 3;

struct Vibration {
    bool isAllowed = true;
    std::int64_t lastFrame = -1;
};

}  // namespace

void SetScreenResolution(int screenWidth) {
    Screen::SetRenderWidth(screenWidth);
}

void SetFrameRate(int fps) {
    Time::SetFrameRate(fps);
}

bool IsVibration() {
    return PerRun<Vibration>().isAllowed;
}

void SetVibration(bool isAllowed) {
    PerRun<Vibration>().isAllowed = isAllowed;
}

void ShortVibration() {
    // The exchange stores this frame and returns the one before, so a second call in the same
    // frame finds them equal and does nothing. While vibration is off, no frame is stored.
    if (IsVibration() && std::exchange(PerRun<Vibration>().lastFrame, Time::Frame()) != Time::Frame())
        Env().vibrate(ShortMilliseconds);
}

}  // namespace loam::DeviceUtil
