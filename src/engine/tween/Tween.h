// Values that move over time. A Tween is a cheap handle; the tween itself plays by itself and ends with its owner,
// but goes on while the owner is only inactive. Every operation on an empty or finished handle does nothing.
//
//     m_Pop = Sequence(*this)
//                 .Append(TweenScale(object, Vec3(1.2f), 0.1f).SetEase(Ease::OutBack))
//                 .Join(TweenAlpha(*image, 0, 0.1f))
//                 .Unscaled()
//                 .OnComplete([this] { Hide(); });
//
// Tweens advance in creation order and take their start value when they begin. One made while tweens are advancing
// begins next frame. A tween of length 0 still completes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace loam {

enum class LoopType { Restart, Yoyo };
inline constexpr int Forever = -1;

namespace detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : m_State(std::move(state)) {}

    // OutQuad unless set; a sequence is Linear.
    Tween SetEase(Ease ease);
    // Goes straight to the end value and back, `legs` times one way or the other: an even count ends where it began.
    Tween SetFlash(int legs);
    Tween SetDelay(float seconds);
    // A sequence runs its callbacks again on every forward pass.
    Tween SetLoops(int count, LoopType type = LoopType::Restart);
    // Inside a sequence the sequence's clock counts.
    Tween Unscaled(bool isUnscaled = true);
    Tween OnStart(Action action);
    Tween OnUpdate(Action action);
    Tween OnComplete(Action action);

    // For sequences, before they begin. A part belongs to the sequence from then on. Join starts with the last part.
    // A part whose own owner has gone is skipped, and the rest keep their times.
    Tween Append(Tween part);
    Tween Join(Tween part);
    Tween Insert(float seconds, Tween part);
    Tween AppendInterval(float seconds);
    Tween AppendCallback(Action action);

    Tween Pause();
    Tween Play();
    // Ends it where it is and runs no callback.
    void Kill();
    // Jumps to the end and runs the callbacks on the way, at once. An endless tween ends with its present pass.
    void Complete();
    // False once it is finished, also inside its own completion callback.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

private:
    // Null unless the tween is active.
    std::shared_ptr<detail::TweenState> Lock() const;
    template <class F>
    Tween Change(F change);

    std::weak_ptr<detail::TweenState> m_State;
};

// Goes on once the tween has completed or been killed: `co_await WaitFor(tween);`
Routine WaitFor(Tween tween);

Tween Sequence(const Tracked& owner);
Tween DelayedCall(const Tracked& owner, float seconds, Action action, Clock clock = Clock::Unscaled);

// The general form: `begin` runs when the tween begins and gives the function that takes the eased progress.
Tween MakeTween(const Tracked& owner, float seconds, std::function<std::function<void(float)>()> begin);

// Moves any value that has a Lerp from where `get` finds it at the beginning.
template <class T, class Get, class Set>
Tween TweenTo(const Tracked& owner, Get get, Set set, T to, float seconds) {
    return MakeTween(owner, seconds,
                     [=] { return [set, to, from = T(get())](float t) { set(t == 1 ? to : Lerp(from, to, t)); }; });
}

// Integers are rounded to the nearest.
template <class T, class Set>
Tween TweenValue(const Tracked& owner, T from, T to, float seconds, Set set) {
    return MakeTween(owner, seconds, [=] {
        return [=](float t) {
            if constexpr (std::is_integral_v<T>)
                set(t == 1 ? to : static_cast<T>(from + std::llround((static_cast<double>(to) - from) * t)));
            else
                set(t == 1 ? to : Lerp(from, to, t));
        };
    });
}

// These belong to what they move.
Tween TweenPosition(Object& object, const Vec3& to, float seconds);
Tween TweenLocalPosition(Object& object, const Vec3& to, float seconds);
Tween TweenAnchoredPosition(Object& object, Vec2 to, float seconds);
Tween TweenScale(Object& object, const Vec3& to, float seconds);
Tween TweenLocalRotation(Object& object, const Quat& to, float seconds);
// The local angle about Z, by plain numbers, so 720 is two whole turns. It starts between -180 and 180.
Tween TweenAngle(Object& object, float to, float seconds);
Tween TweenLocalJump(Object& object, const Vec3& to, float height, int jumps, float seconds);
// A Catmull-Rom curve from the present world position through the points, at even speed before easing.
Tween TweenPath(Object& object, std::vector<Vec3> points, float seconds);
// Trembles around the local position, ever less, and ends there.
Tween TweenShake(Object& object, const Vec3& strength, int shakes, float seconds);
// For renderers and anything else with such a getter and setter; TweenAlpha also takes an AlphaGroup.
template <class T>
Tween TweenColor(T& target, const Color& to, float seconds) {
    return TweenTo(
        target, [&target] { return target.GetColor(); }, [&target](const Color& color) { target.SetColor(color); }, to,
        seconds);
}
template <class T>
Tween TweenAlpha(T& target, float to, float seconds) {
    const auto get = [&target] {
        if constexpr (requires { target.Alpha(); })
            return target.Alpha();
        else
            return target.GetColor().a;
    };
    return TweenTo(
        target, get, [&target](float alpha) { target.SetAlpha(alpha); }, to, seconds);
}

// For the Engine.
namespace Tweens {
void Advance();
void Clear();
}  // namespace Tweens

}  // namespace loam
