// The timeline behind a Tween handle. Any callback may kill or complete any tween or destroy any owner, so every step
// asks IsActive again after running one. A state is freed only after an advance.
#pragma once

#include <limits>

#include "engine/tween/Tween.h"

namespace loam::detail {

struct TweenState {
    static constexpr double End = std::numeric_limits<double>::infinity();

    struct Part {
        double start;
        std::shared_ptr<TweenState> state;
    };

    bool IsActive() const { return !isKilled && !isFinished && owner.IsAlive() && (!sequence || sequence->IsActive()); }
    // The delay and all passes.
    double TotalLength() const;
    // Moves forward to a time, running the callbacks on the way.
    void PlayTo(double time);
    void AddPart(double start, std::shared_ptr<TweenState> part);

    Life owner;
    // The seconds of one pass.
    double length = 0;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int flashLegs = 0;
    Clock clock = Clock::Scaled;
    Action onStart, onUpdate, onComplete;
    std::function<std::function<void(float)>()> begin;

    // By starting time.
    std::vector<Part> parts;
    double lastPartStart = 0;
    // What this is a part of, which then owns and drives it.
    TweenState* sequence = nullptr;

    double elapsed = 0;
    bool isPaused = false;
    bool isKilled = false;
    bool isFinished = false;

private:
    struct Place {
        std::int64_t pass;
        double seconds;
    };
    Place PlaceAt(double time) const;
    bool IsBackward(std::int64_t pass) const { return loopType == LoopType::Yoyo && pass % 2 == 1; }
    float Progress(double seconds) const;
    double PartsTime(double seconds) const;
    void PlayPass(double seconds);
    // Sets the values of an earlier moment of a pass, without callbacks.
    void ShowEarlier(double seconds);
    void ResetParts();
    void Apply(double seconds);

    std::function<void(float)> m_Apply;
    std::int64_t m_Pass = 0;
    bool m_IsStarted = false;
};

}  // namespace loam::detail
