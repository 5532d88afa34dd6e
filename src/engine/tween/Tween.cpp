/*
 * Creates tweens, configures them through weak handles and plays them from a list held per run.
 * MakeTween puts a state in the list, and Advance moves the listed states by their clocks, except
 * for paused ones and parts. It then takes out the ended states and the parts, which their
 * sequences own and drive.
 */
#include "engine/tween/Tween.h"

#include "engine/core/PerRun.h"
#include "engine/tween/TweenState.h"

namespace loam {

using detail::TweenState;

namespace {

// In creation order.
struct Playing {
    std::vector<std::shared_ptr<TweenState>> states;
};

}  // namespace

// The shared pointer it returns keeps the state alive while the caller works on it.
std::shared_ptr<TweenState> Tween::Lock() const {
    auto state = m_State.lock();
    return state && state->IsActive() ? state : nullptr;
}

template <class F>
Tween Tween::Change(F change) {
    if (const auto state = Lock()) change(*state);
    return *this;
}

Tween Tween::SetEase(Ease ease) {
    return Change([&](TweenState& state) { state.ease = ease; });
}

Tween Tween::SetFlash(int legs) {
    return Change([&](TweenState& state) { state.flashLegs = legs; });
}

Tween Tween::SetDelay(float seconds) {
    return Change([&](TweenState& state) { state.delay = std::max(seconds, 0.f); });
}

Tween Tween::SetLoops(int count, LoopType type) {
    return Change([&](TweenState& state) {
        // Apart from Forever, a count below 1 plays one pass.
        state.loops = count == Forever ? Forever : std::max(count, 1);
        state.loopType = type;
    });
}

Tween Tween::Unscaled(bool isUnscaled) {
    return Change([&](TweenState& state) { state.clock = isUnscaled ? Clock::Unscaled : Clock::Scaled; });
}

Tween Tween::OnStart(Action action) {
    return Change([&](TweenState& state) { state.onStart = std::move(action); });
}

Tween Tween::OnUpdate(Action action) {
    return Change([&](TweenState& state) { state.onUpdate = std::move(action); });
}

Tween Tween::OnComplete(Action action) {
    return Change([&](TweenState& state) { state.onComplete = std::move(action); });
}

Tween Tween::Append(Tween part) {
    // The empty interval moves the last part's start to the present end, where Join then puts the
    // part. Appending lengths 0.1 and 0.2 gives starts 0 and 0.1 and a length of 0.3.
    return AppendInterval(0).Join(std::move(part));
}

Tween Tween::Join(Tween part) {
    return Change([&](TweenState& state) {
        // AddPart reads the part's total length now, so its delay and loops must be set
        // beforehand. A part that is not active is left out and takes no time.
        if (auto added = part.Lock()) state.AddPart(state.lastPartStart, std::move(added));
    });
}

Tween Tween::Insert(float seconds, Tween part) {
    return Change([&](TweenState& state) { state.lastPartStart = std::max(seconds, 0.f); }).Join(std::move(part));
}

Tween Tween::AppendInterval(float seconds) {
    return Change([&](TweenState& state) {
        // A Join after this starts with the interval, an Append after its end.
        state.lastPartStart = state.length;
        state.length += std::max(seconds, 0.f);
    });
}

Tween Tween::AppendCallback(Action action) {
    return Change([&](TweenState& state) {
        // A part of length 0 whose completion runs the action. It needs the owner's life, or Join
        // would find it inactive, and this pointer keeps it alive until the sequence holds it.
        const auto call = std::make_shared<TweenState>();
        call->owner = state.owner;
        call->onComplete = std::move(action);
        Append(Tween(call));
    });
}

Tween Tween::Pause() {
    return Change([](TweenState& state) { state.isPaused = true; });
}

Tween Tween::Play() {
    return Change([](TweenState& state) { state.isPaused = false; });
}

void Tween::Kill() {
    if (const auto state = Lock()) state->isKilled = true;
}

void Tween::Complete() {
    if (const auto state = Lock()) state->PlayTo(TweenState::End);
}

bool Tween::IsActive() const {
    return Lock() != nullptr;
}

bool Tween::IsPlaying() const {
    const auto state = Lock();
    return state && !state->isPaused;
}

Routine WaitFor(Tween tween) {
    while (tween.IsActive()) co_await NextFrame();
}

Tween MakeTween(const Tracked& owner, float seconds, std::function<std::function<void(float)>()> begin) {
    const auto& state = PerRun<Playing>().states.emplace_back(std::make_shared<TweenState>());
    state->owner = owner.GetLife();
    state->length = std::max(seconds, 0.f);
    // Only stored here; it runs when the tween's value is first applied, after the delay.
    state->begin = std::move(begin);
    return Tween(state);
}

Tween Sequence(const Tracked& owner) {
    // Any other ease would warp the times at which the parts play.
    return MakeTween(owner, 0, nullptr).SetEase(Ease::Linear);
}

Tween DelayedCall(const Tracked& owner, float seconds, Action action, Clock clock) {
    return MakeTween(owner, seconds, nullptr).Unscaled(clock == Clock::Unscaled).OnComplete(std::move(action));
}

void Tweens::Advance() {
    auto& states = PerRun<Playing>().states;
    // Callbacks may add tweens and so move the vector's storage, which indices survive. The fixed
    // count leaves the new ones for the next advance.
    for (size_t i = 0, count = states.size(); i < count; ++i) {
        TweenState& state = *states[i];
        // A part's own pause has no effect, since its sequence moves it without asking.
        if (!state.sequence && !state.isPaused) state.PlayTo(state.elapsed += Time::Delta(state.clock));
    }
    // What the callbacks hold is let go only once the list is whole again, since that may make tweens.
    std::vector<std::shared_ptr<TweenState>> ended;
    for (auto& state : states)
        if (state->sequence || !state->IsActive()) ended.push_back(std::move(state));
    // The moved pointers are null by now, and erasing them keeps the rest in creation order.
    std::erase(states, nullptr);
}

void Tweens::Clear() {
    // The list is already empty when these are freed, so tweens made by their destructors go into
    // a whole list.
    const auto ended = std::exchange(PerRun<Playing>().states, {});
}

}  // namespace loam
