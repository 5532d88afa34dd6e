// What the stage drives its animations through: it remembers the state last asked for, fits a clip to a duration,
// pauses, and reports a state's end. A state that the model lacks is remembered and shows nothing, and so is every
// state while there is no Animator.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/Animator.h"

namespace loam {

class CustomAnimator : public Component {
public:
    static constexpr float FadeTimeAnimation = 0.2f;

    // The authored `animator`, else the first one on or below this object, which is where a rig keeps it.
    Animator* GetAnimator() const;
    // Empty after Stop.
    const std::string& LastStateName() const { return m_LastStateName; }
    void SetLastStateName(std::string_view stateName) { m_LastStateName = stateName; }

    // A `time` above 0 stretches the clip to last that many seconds.
    CustomAnimator& Play(std::string_view stateName, float time = 0);
    CustomAnimator& PlayFade(std::string_view stateName, float fadeTime = FadeTimeAnimation, float time = 0);
    // These two do nothing when the state is the one last asked for.
    CustomAnimator& PlayIf(std::string_view stateName, float time = 0);
    CustomAnimator& PlayIfFade(std::string_view stateName, float fadeTime = FadeTimeAnimation);
    // Starts part of the way through, at the speed that the state has.
    CustomAnimator& PlayNormalizeTime(std::string_view stateName, float t = 0);
    CustomAnimator& Stop();
    CustomAnimator& Stop(std::string_view stateName);
    CustomAnimator& Pause() { return SetRunningSpeed(0); }
    CustomAnimator& Resume() { return SetRunningSpeed(m_BackupSpeed); }

    // Calls back once the state has played through, a loop once; at once for a state that is missing, and never if
    // this object is deactivated first. The wait for an interrupted state goes on until the state next ends.
    CustomAnimator& OnComplete(std::string_view stateName, Action onComplete);
    CustomAnimator& OnComplete(Action onComplete) { return OnComplete(m_LastStateName, std::move(onComplete)); }

    bool IsStateNow(std::string_view stateName) const { return m_LastStateName == stateName; }
    bool IsPlaying(std::string_view stateName) const { return IsStateNow(stateName) && IsPlayingAnimation(); }
    bool IsPlayingAnimation() const;
    bool IsExistState(std::string_view stateName) const;
    // Replaces the state's clip, or adds the state.
    CustomAnimator& AddStateClip(std::string_view stateName, const AnimationClip& clip);

    LOAM_FIELDS(Component, m_Animator)

private:
    // Remembers the state and sets its speed. False when there is no such state.
    bool Prepare(std::string_view stateName, float time);
    CustomAnimator& SetRunningSpeed(float speed);
    Routine WaitForComplete(std::string stateName, Action onComplete);

    mutable Handle<Animator> m_Animator;
    std::string m_LastStateName;
    float m_BackupSpeed = 1;
};

}  // namespace loam
