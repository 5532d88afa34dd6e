// The states that every fighter has, its facing, and the numbered events of its clips.
#pragma once

#include "battle/chara/CustomAnimator.h"

namespace loam {

// Beside an Animator: passes on its numbered events.
class AnimationEvent : public Component, public AnimationListener {
public:
    void OnAnimationEvent(int eventNo) const { onEvent(eventNo); }

    Event<int> onEvent;

private:
    void OnClipEvent(std::string_view call, int value) override;
};

class CharaAnimator : public CustomAnimator {
public:
    static constexpr std::string_view StateIdle = "Idle", StateMove = "Move", StateAttack = "Attack",
                                      StateShot = "Shot", StateDown = "Down";

    // Figures are drawn facing left, so this object is mirrored to face right.
    bool IsRight() const { return GetObject().LocalScale().x < 0; }
    void SetRight(bool isRight);
    void FlipX();

    CustomAnimator& PlayIdle() { return PlayFade(StateIdle); }
    CustomAnimator& PlayMove() { return PlayFade(StateMove); }
    CustomAnimator& PlayIdleIf() { return PlayIfFade(StateIdle, QuickFade); }
    CustomAnimator& PlayMoveIf() { return PlayIfFade(StateMove, QuickFade); }
    CustomAnimator& PlayAttack(Action onComplete = {});
    CustomAnimator& PlayShot(Action onComplete = {});
    // Gets up over one second.
    CustomAnimator& PlayRecover(Action onComplete = {});

    void OnAnimationEvent(int eventNo) const { onEventAction(eventNo); }

    // Raised from this component's start on, if the Animator has an AnimationEvent beside it.
    Event<int> onEventAction;

protected:
    void Started() override;

private:
    static constexpr float QuickFade = 0.1f;
};

}  // namespace loam
