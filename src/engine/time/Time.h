// The frame's clocks, in seconds. Scaled time stops at scale 0, while frames and the other clocks go on.
#pragma once

#include <cstdint>

namespace loam {

enum class Clock { Scaled, Unscaled };

namespace Time {

inline constexpr float FixedStep = 0.02f;
// A longer frame counts as this long for scaled and unscaled time, so that a stall does not skip the action.
inline constexpr float LongestFrame = 1 / 3.f;

// The number of the running frame; the first is 1.
std::int64_t Frame();
float Delta(Clock clock = Clock::Scaled);
inline float UnscaledDelta() {
    return Delta(Clock::Unscaled);
}
double Now(Clock clock = Clock::Scaled);
inline double UnscaledNow() {
    return Now(Clock::Unscaled);
}
// Time since the start, stalls included.
double Real();

// A new scale applies from the next frame on.
float Scale();
void SetScale(float scale);

// The frames a second that the main loop sleeps down to.
int FrameRate();
void SetFrameRate(int framesPerSecond);

// For the Engine: starts a frame, and takes the fixed steps that have become due one by one.
void BeginFrame(float realSeconds);
bool TakeFixedStep();
// How far scaled time has gone past the last fixed step, as a fraction of a step.
float FixedStepFraction();

}  // namespace Time
}  // namespace loam
