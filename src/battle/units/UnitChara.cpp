/*
 * Each move starts an animation state on unscaled time and arms a delayed Land. Landing reports
 * the new cell to the battle, plays the sound, returns to idle and, for a unit on a block, puts
 * the animator back on scaled time. Deselect lands at once instead of waiting.
 */
#include "battle/units/UnitChara.h"

#include "battle/chara/RankColor.h"
#include "battle/control/GameMaster.h"
#include "framework/core/AppAudio.h"

namespace loam {

LOAM_REGISTER(UnitChara);

void UnitChara::RankUp(int rank) {
    if (UnitRenderer* renderer = GetUnitRenderer())
        renderer->SetChangeMaskedColor(RankColor(rank, static_cast<int>(m_CharacterKind)));
}

void UnitChara::ChangeAnimation(std::string_view state, const AnimationClip& clip) {
    if (m_CustomAnimator) m_CustomAnimator->AddStateClip(state, clip);
}

void UnitChara::Move(Vec2 vec, float duration) {
    // A step to the left jumps and one to the right dashes; a purely vertical one changes nothing,
    // not even a pending landing.
    if (vec.x < 0) return PlayJump(duration);
    if (vec.x == 0) return;
    PlayMove("Dash", 0, true);
    LandAfter(duration);
}

void UnitChara::Select() {
    // Lifting comes first because it finishes a pending move, whose landing must not follow the
    // Drag state.
    LiftPivot(PickOffset * UnitCharaScale);
    PlayMove("Drag", 0);
}

void UnitChara::Deselect() {
    RestPivot();
    Land();
}

void UnitChara::PlayJump(float duration) {
    PlayMove("Jump", duration);
    LandAfter(duration);
}

void UnitChara::LandAfter(float duration) {
    // A new step replaces the pending landing, so steps that follow closely land once, after the
    // last.
    m_SeqMove.Kill();
    m_SeqMove = DelayedCall(*this, duration, [this] { Land(); });
}

void UnitChara::Land() {
    OnMoved();
    AppRes::Play(AppRes::Sound::Landing);
    if (m_CustomAnimator) m_CustomAnimator->PlayIf("Idle");
    KeepIdleOnBattleTime();
}

void UnitChara::PlayMove(std::string_view state, float duration, bool onlyIfNew) {
    if (!m_CustomAnimator) return;
    if (Animator* animator = m_CustomAnimator->GetAnimator()) animator->SetClock(Clock::Unscaled);
    if (onlyIfNew)
        m_CustomAnimator->PlayIf(state, duration);
    else
        m_CustomAnimator->Play(state, duration);
}

void UnitChara::KeepIdleOnBattleTime() {
    if (!m_CustomAnimator || !GetPuzzleBlock()) return;
    if (Animator* animator = m_CustomAnimator->GetAnimator()) animator->SetClock(Clock::Scaled);
}

void UnitChara::OnMoved() {
    if (GameMaster* master = GameMaster::Current()) master->MoveUnit(*this);
}

}  // namespace loam
