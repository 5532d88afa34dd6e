// Plays keyframe clips on the objects below its own, by state name. docs/art.md describes the clips. Values are laid
// over the rest pose, which is taken the first time the animator is used; what the playing clips do not move stays at
// rest. Only values that change are written, so other code may move what no clip tracks. Objects below another animator
// are left to that one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace loam {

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
    Animator();
    ~Animator() override;

    bool HasState(std::string_view state) const;
    std::vector<std::string> States() const;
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
    // Returns to the rest pose at once.
    void Stop();
    void Stop(std::string_view state);
    // The state last started, until it is stopped; empty for none.
    std::string_view CurrentState() const;
    // False once a clip that does not loop is done.
    bool IsPlaying() const;
    void SetClock(Clock clock) { m_Clock = clock; }

    LOAM_FIELDS(Component, m_Clips, m_AutoPlay, m_Clock)

protected:
    void Created() override { GetPlayer(); }
    void AnimationTick() override;

private:
    struct Player;
    // Made on first use, since a state may be asked for before the object is first active.
    Player& GetPlayer() const;
    void RaiseEvents();

    // A later set replaces states of an earlier one.
    std::vector<const ClipSet*> m_Clips;
    // The state that plays from the start, unless another has been asked for.
    std::string m_AutoPlay;
    Clock m_Clock = Clock::Scaled;
    mutable std::unique_ptr<Player> m_Player;
};

}  // namespace loam
