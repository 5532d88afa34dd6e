/*
 * Finds where a tween stands at a given time and brings its values and callbacks there. PlayTo
 * goes forward pass by pass; PlayPass applies the tween's own value and hands the due parts their
 * share of the time. ShowEarlier sets values without callbacks, for backward passes and for
 * rewinding the parts before a new forward pass.
 */
#include "engine/tween/TweenState.h"

#include <utility>

namespace loam::detail {
namespace {

// Calls a copy, since a callback may replace itself.
void Call(const Action& callback) {
    if (callback) Guarded(Action(callback));
}

}  // namespace

double TweenState::TotalLength() const {
    if (loops != Forever) return delay + length * loops;
    // An endless tween of length 0 ends after its delay, as its passes would never use up any
    // time.
    return length > 0 ? End : delay;
}

void TweenState::AddPart(double start, std::shared_ptr<TweenState> part) {
    part->sequence = this;
    length = std::max(length, start + part->TotalLength());
    // The upper bound puts a part after those with the same start, so parts that start together
    // play in the order they were added.
    parts.insert(std::ranges::upper_bound(parts, start, {}, &Part::start), {start, std::move(part)});
}

TweenState::Place TweenState::PlaceAt(double time) const {
    // This also keeps a length of 0 away from the division below. With delay 1, length 2 and 3
    // loops, time 6 is second 1 of pass 2, and from 7 on it is the end of pass 2.
    if (time >= TotalLength()) return {loops == Forever ? m_Pass : loops - 1, length};
    if (time <= delay) return {0, 0};
    return {static_cast<std::int64_t>((time - delay) / length), std::fmod(time - delay, length)};
}

void TweenState::PlayTo(double time) {
    if (!IsActive() || time < delay) return;
    if (!std::exchange(m_IsStarted, true)) Call(onStart);

    const Place place = PlaceAt(time);
    // Each pass that a long step skips is played to its end, so its callbacks still run. A
    // backward pass begins where the last one ended and needs no rewinding.
    while (IsActive() && m_Pass < place.pass) {
        PlayPass(length);
        if (!IsActive() || IsBackward(++m_Pass)) continue;
        if (!parts.empty()) ShowEarlier(0);
        ResetParts();
    }
    if (IsActive()) PlayPass(place.seconds);
    if (IsActive()) Call(onUpdate);
    if (IsActive() && time >= TotalLength()) {
        isFinished = true;
        Call(onComplete);
    }
}

float TweenState::Progress(double seconds) const {
    // A length of 0 gives 1 here instead of dividing by zero.
    const float t = seconds >= length ? 1 : static_cast<float>(seconds / length);
    if (flashLegs <= 0) return Evaluate(ease, t);
    // With 2 legs, t = 0.25 gives 0.5, t = 0.5 gives 1 and t = 1 gives 0. The ease is not used.
    return 1 - std::abs(1 - std::fmod(t * static_cast<float>(flashLegs), 2.f));
}

double TweenState::PartsTime(double seconds) const {
    return ease == Ease::Linear || length == End ? seconds : Progress(seconds) * length;
}

void TweenState::PlayPass(double seconds) {
    if (IsBackward(m_Pass)) return ShowEarlier(length - seconds);
    Apply(seconds);
    const double time = PartsTime(seconds);
    for (size_t i = 0; i < parts.size() && parts[i].start <= time; ++i) {
        // Compared as the next part's start was reckoned, so that rounding never lets that one begin first.
        TweenState& part = *parts[i].state;
        part.PlayTo(time >= parts[i].start + part.TotalLength() ? End : time - parts[i].start);
    }
}

void TweenState::ShowEarlier(double seconds) {
    // IsActive would be wrong here, since parts that have finished must be set back too.
    if (isKilled || !owner.IsAlive()) return;
    Apply(seconds);
    const double time = PartsTime(seconds);
    // From last to first, so that where parts move the same value, the earliest one shown has the
    // last word.
    for (size_t i = parts.size(); i-- > 0;) {
        TweenState& part = *parts[i].state;
        // A part that was over by then must not overwrite a later one that moves the same value.
        if (time > parts[i].start + part.TotalLength()) continue;
        const Place place = part.PlaceAt(time - parts[i].start);
        part.ShowEarlier(part.IsBackward(place.pass) ? part.length - place.seconds : place.seconds);
    }
}

// Lets the parts run again with their callbacks. Killed parts stay killed, and start values
// already taken are kept.
void TweenState::ResetParts() {
    for (const Part& part : parts) {
        part.state->isFinished = false;
        part.state->m_IsStarted = false;
        part.state->m_Pass = 0;
        part.state->ResetParts();
    }
}

void TweenState::Apply(double seconds) try {
    // The start value is taken once, so that every pass runs the same way.
    if (begin) m_Apply = std::exchange(begin, nullptr)();
    if (m_Apply) m_Apply(Progress(seconds));
} catch (...) {
    // Ends the tween, so that a failing function is reported once and not every frame.
    isKilled = true;
    ReportCurrentException();
}

}  // namespace loam::detail
