/*
 * Keeps the clocks in one record per run, which BeginFrame moves on. TakeFixedStep, called after
 * it until it gives false, then lets fixed time catch up with scaled time in whole steps.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/PerRun.h"

namespace loam::Time {
namespace {

struct Clocks {
    std::int64_t frame = 0;
    float delta = 0, unscaledDelta = 0;
    double now = 0, unscaledNow = 0, real = 0, fixedNow = 0;
    float scale = 1;
    int frameRate = 60;
};

Clocks& State() {
    return PerRun<Clocks>();
}

}  // namespace

std::int64_t Frame() {
    return State().frame;
}

float Delta(Clock clock) {
    return clock == Clock::Scaled ? State().delta : State().unscaledDelta;
}

double Now(Clock clock) {
    return clock == Clock::Scaled ? State().now : State().unscaledNow;
}

double Real() {
    return State().real;
}

float Scale() {
    return State().scale;
}

void SetScale(float scale) {
    State().scale = std::max(scale, 0.f);
}

int FrameRate() {
    return State().frameRate;
}

void SetFrameRate(int framesPerSecond) {
    State().frameRate = std::max(framesPerSecond, 1);
}

void BeginFrame(float realSeconds) {
    Clocks& clocks = State();
    ++clocks.frame;
    // A stall of 0.5 adds a third of a second here, but the full 0.5 to real time.
    clocks.unscaledDelta = std::clamp(realSeconds, 0.f, LongestFrame);
    clocks.delta = clocks.unscaledDelta * clocks.scale;
    clocks.real += realSeconds;
    clocks.unscaledNow += clocks.unscaledDelta;
    clocks.now += clocks.delta;
}

bool TakeFixedStep() {
    Clocks& clocks = State();
    // Fixed time never passes scaled time. With now at 0.05 it takes steps to 0.02 and 0.04, then
    // refuses, and FixedStepFraction gives 0.5.
    if (clocks.fixedNow + FixedStep > clocks.now) return false;
    clocks.fixedNow += FixedStep;
    return true;
}

float FixedStepFraction() {
    return static_cast<float>((State().now - State().fixedNow) / FixedStep);
}

}  // namespace loam::Time
