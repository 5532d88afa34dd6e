/*
 * Relays numbered clip events from the animator's object to the listeners of onEventAction,
 * mirrors the figure and starts its action clips.
 */
#include "battle/chara/CharaAnimator.h"

namespace loam {

LOAM_REGISTER(AnimationEvent);
LOAM_REGISTER(CharaAnimator);

// Only an event without a call name counts as a numbered one.
void AnimationEvent::OnClipEvent(std::string_view call, int value) {
    if (call.empty()) OnAnimationEvent(value);
}

void CharaAnimator::Started() {
    const Animator* animator = GetAnimator();
    if (auto* receiver = animator ? animator->GetObject().Get<AnimationEvent>() : nullptr)
        receiver->onEvent.Set(*this, [this](int eventNo) { OnAnimationEvent(eventNo); });
}

void CharaAnimator::SetRight(bool isRight) {
    // FlipX toggles, so without this check asking twice for the same side would turn the figure
    // back.
    if (isRight != IsRight()) FlipX();
}

void CharaAnimator::FlipX() {
    // Only the sign of x changes, so the size is kept.
    GetObject().SetLocalScale(GetObject().LocalScale() * Vec3(-1, 1, 1));
}

CustomAnimator& CharaAnimator::PlayAttack(Action onComplete) {
    return PlayFade(StateAttack, QuickFade).OnComplete(std::move(onComplete));
}

CustomAnimator& CharaAnimator::PlayShot(Action onComplete) {
    return PlayFade(StateShot, QuickFade).OnComplete(std::move(onComplete));
}

CustomAnimator& CharaAnimator::PlayRecover(Action onComplete) {
    return PlayFade(StateIdle, 1, 1).OnComplete(std::move(onComplete));
}

}  // namespace loam
