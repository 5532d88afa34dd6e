// Plays keyframe clips on the objects below its own, by state name. docs/art.md describes the clips. Values are laid
// over the rest pose, which is taken when the animator is created; what the playing clips do not move stays at rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace loam {

struct AnimationClip {
    // "<set>/<state>", from the resource "Clips/<set>"; null when there is none. Valid until the Engine ends.
    static const AnimationClip* Find(std::string_view name);

    std::string name;
    float length = 0;
    bool isLoop = false;
};

// Hears the events of the Animator on the same object. No long frame skips one.
class AnimationListener {
public:
    // `call` is empty for a plain numbered event.
    virtual void OnClipEvent(std::string_view call, int value) = 0;

protected:
    ~AnimationListener() = default;
};

// A disabled animator stands still and leaves the objects alone. Operations on a state that it lacks do nothing.
class Animator : public Component {
public:
    bool HasState(std::string_view state) const;
    // Replaces the state's clip, or adds the state.
    void SetClip(std::string_view state, const AnimationClip& clip);
    float Length(std::string_view state) const;
    float Speed(std::string_view state) const;
    void SetSpeed(std::string_view state, float speed);
    // Passes 1 on a loop, and stays at 1 when a clip that does not loop is done.
    float NormalizedTime(std::string_view state) const;

    void Play(std::string_view state, float normalizedStart = 0);
    // Rewinds the state and blends into it from the present pose. Only the new state raises events.
    void CrossFade(std::string_view state, float seconds);
    void Stop();
    void Stop(std::string_view state);
    // The state last started, until it is stopped; empty for none.
    std::string_view CurrentState() const;
    bool IsPlaying() const;
    void SetClock(Clock clock) { m_Clock = clock; }

    LOAM_FIELDS(Component, m_Clips, m_AutoPlay, m_Clock)

private:
    // Clip sets; a later one replaces states of an earlier one.
    std::vector<std::string> m_Clips;
    // The state that plays from the start, unless another has been asked for.
    std::string m_AutoPlay;
    Clock m_Clock = Clock::Scaled;
};

}  // namespace loam
