/*
 * Forwards play requests to an Animator that is looked up on first use and then kept. Play and
 * PlayFade go through Prepare, which remembers the name and fits the speed, and the PlayIf pair
 * compares against that name. Code that uses m_Animator directly relies on an earlier GetAnimator
 * call, often made through IsExistState, to have filled it in.
 */
#include "battle/chara/CustomAnimator.h"

namespace loam {

LOAM_REGISTER(CustomAnimator);

Animator* CustomAnimator::GetAnimator() const {
    if (!m_Animator) m_Animator = GetObject().GetInChildren<Animator>();
    return m_Animator;
}

bool CustomAnimator::Prepare(std::string_view stateName, float time) {
    // Remembered even when the state is missing, so PlayIf does not ask for it again.
    m_LastStateName = stateName;
    if (!IsExistState(stateName)) return false;
    // A clip of 2 s that is to last 0.5 s runs at speed 4. Without a time the speed goes back to
    // 1, which undoes an earlier fit or pause.
    m_BackupSpeed = time > 0 ? m_Animator->Length(stateName) / time : 1;
    m_Animator->SetSpeed(stateName, m_BackupSpeed);
    return true;
}

CustomAnimator& CustomAnimator::Play(std::string_view stateName, float time) {
    if (Prepare(stateName, time)) m_Animator->Play(stateName);
    return *this;
}

CustomAnimator& CustomAnimator::PlayFade(std::string_view stateName, float fadeTime, float time) {
    if (Prepare(stateName, time)) m_Animator->CrossFade(stateName, fadeTime);
    return *this;
}

CustomAnimator& CustomAnimator::PlayIf(std::string_view stateName, float time) {
    return IsStateNow(stateName) ? *this : Play(stateName, time);
}

CustomAnimator& CustomAnimator::PlayIfFade(std::string_view stateName, float fadeTime) {
    return IsStateNow(stateName) ? *this : PlayFade(stateName, fadeTime);
}

CustomAnimator& CustomAnimator::PlayNormalizeTime(std::string_view stateName, float t) {
    m_LastStateName = stateName;
    if (IsExistState(stateName)) m_Animator->Play(stateName, t);
    return *this;
}

CustomAnimator& CustomAnimator::Stop() {
    if (GetAnimator()) m_Animator->Stop();
    m_LastStateName.clear();
    return *this;
}

CustomAnimator& CustomAnimator::Stop(std::string_view stateName) {
    if (GetAnimator()) m_Animator->Stop(stateName);
    m_LastStateName.clear();
    return *this;
}

CustomAnimator& CustomAnimator::SetRunningSpeed(float speed) {
    // Leaves m_BackupSpeed alone, so that Resume can bring back the fitted speed after Pause.
    if (IsPlayingAnimation()) m_Animator->SetSpeed(m_LastStateName, speed);
    return *this;
}

CustomAnimator& CustomAnimator::OnComplete(std::string_view stateName, Action onComplete) {
    if (!onComplete) return *this;
    if (IsExistState(stateName))
        StartRoutine(WaitForComplete(std::string(stateName), std::move(onComplete)));
    else
        onComplete();
    return *this;
}

// Takes the name by value, because the wait outlives the caller's view of it. Losing the Animator
// also ends the wait, and the callback still runs.
Routine CustomAnimator::WaitForComplete(std::string stateName, Action onComplete) {
    while (m_Animator && m_Animator->NormalizedTime(stateName) < 1) co_await NextFrame();
    onComplete();
}

bool CustomAnimator::IsPlayingAnimation() const {
    return GetAnimator() && m_Animator->IsPlaying();
}

bool CustomAnimator::IsExistState(std::string_view stateName) const {
    return GetAnimator() && m_Animator->HasState(stateName);
}

CustomAnimator& CustomAnimator::AddStateClip(std::string_view stateName, const AnimationClip& clip) {
    if (GetAnimator()) m_Animator->SetClip(stateName, clip);
    return *this;
}

}  // namespace loam
