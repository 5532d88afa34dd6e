/*
 * Drives a fighter's walking and flying, its target and AI, and the numbers it defends with. Once
 * OnInit has stored the core, OnUpdate puts a waiting AI in charge, lets it act and counts down
 * the target's time. Walking moves the object itself, while a flyer's height goes into the core's
 * separate body offset. Animator, smoke, mount and status may be missing, so their uses check for
 * them or fall back to fixed numbers.
 */
#include "battle/chara/CharaAction.h"

#include "battle/chara/CharaCore.h"
#include "framework/util/XORandom.h"

namespace loam {
namespace {

// At least 1 gets through: 10 against a defense of 11 gives 10 - 5 = 5, while 10 against 30 gives
// -5, which is raised to 1.
int DamageAfterDefense(int attack, int defense) {
    return std::max(1, attack - defense / 2);
}

// The cap is the highest chance in percent: with a cap of 10, a rate of 25 is drawn against 10. A
// negative rate becomes 0, which no draw can undercut.
bool Roll(int rate, int maxRate) {
    return XORandom::RandRange(0.f, 100.f) < static_cast<float>(std::clamp(rate, 0, maxRate));
}

}  // namespace

LOAM_REGISTER(CharaAction);

float CharaAction::MoveSpeed() const {
    const auto status = charaStatus();
    return status ? status->MoveSpeed() : 3;
}

float CharaAction::AttackRange() const {
    const auto status = charaStatus();
    return status ? status->AttackRange() : 1;
}

float CharaAction::ShootRange() const {
    const auto status = charaStatus();
    return status ? status->ShootRange() : 5;
}

float CharaAction::SearchRange() const {
    const auto status = charaStatus();
    return status ? status->SearchRange() : 3;
}

int CharaAction::GetDamagePhysical(int attack) const {
    return DamageAfterDefense(attack, DefensePhysical());
}

int CharaAction::GetDamageMagic(int attack) const {
    return DamageAfterDefense(attack, DefenseMagical());
}

// The attacker's lead in dexterity and half its luck make the chance: 30 against 25 with a luck of
// 8 gives 5 + 4 = 9 percent.
bool CharaAction::IsCritical(int attackerDEX, int attackerLUK) const {
    const auto own = charaStatus();
    return own && Roll(attackerDEX - own->StatusDEX() + attackerLUK / 2, MaxCriticalRate);
}

// Here the defender's lead in agility and half of its own luck count.
bool CharaAction::IsEvasion(int attackerAGI, int /*attackerLUK*/) const {
    const auto own = charaStatus();
    return own && Roll(own->StatusAGI() - attackerAGI + own->StatusLUK() / 2, MaxEvationRate);
}

void CharaAction::OnInit(CharaCore& core) {
    // Stored before the rest because GetAnimator and SetEquipment reach the animator and the
    // renderer through it.
    m_CharaCore = &core;
    if (m_CharaAI) m_CharaAI->OnInit(*this);
    if (m_DefaultRightEquipId > 0) UnsetRightEquipment();
    if (m_DefaultLeftEquipId > 0) UnsetLeftEquipment();
    if (m_SmokeEffect) m_SmokeEffect->Stop();
    if (CharaAnimator* animator = GetAnimator())
        animator->onEventAction.Add(*this, [this](int eventNo) { OnAnimationEvent(eventNo); });
}

void CharaAction::OnUpdate(float deltaTime) {
    if (m_CharaAI && IsActiveAndAlive(m_CharaCore)) {
        // Switching before OnAction lets the new AI act in this same update, and an AI that calls
        // SetCharacterAI while acting is not destroyed in the middle of its action.
        SwitchReserveAI();
        m_CharaAI->OnAction(*this, deltaTime);
    }
    // Runs down without an AI too. At zero or below IsValidTarget fails, although the handle stays
    // set.
    if (m_TargetKeepTime > 0) m_TargetKeepTime -= deltaTime;
}

void CharaAction::OnTickBadState(BadState state, int percent) {
    if (m_CharaCore && (state == BadState::Poison || state == BadState::Burn)) m_CharaCore->HitDamageByPercent(percent);
}

CharaAnimator* CharaAction::GetAnimator() const {
    return m_CharaCore ? m_CharaCore->charaAnimator() : nullptr;
}

bool CharaAction::IsIdle() const {
    const CharaAnimator* animator = GetAnimator();
    return animator && animator->IsStateNow(CharaAnimator::StateIdle);
}

void CharaAction::SetTargetChara(CharaCore* target, float keepTime) {
    m_TargetChara = target;
    m_TargetKeepTime = keepTime;
}

bool CharaAction::IsValidTarget() const {
    return m_TargetKeepTime > 0 && IsActiveAndAlive(m_TargetChara);
}

// A copy that is still waiting is replaced, so the last call before an update wins. The new one is
// initialised at once, while the current AI stays in charge until the switch.
void CharaAction::SetCharacterAI(const CharaAI& prefab) {
    if (m_ReserveAI) m_ReserveAI->GetObject().Destroy();
    m_ReserveAI = &Clone(prefab, &GetObject());
    m_ReserveAI->OnInit(*this);
}

void CharaAction::SwitchReserveAI() {
    if (!m_ReserveAI) return;
    if (m_CharaAI) m_CharaAI->GetObject().Destroy();
    m_CharaAI = std::exchange(m_ReserveAI, nullptr);
}

void CharaAction::UnsetCharacterAI() {
    for (CharaAI* ai : {m_ReserveAI.Get(), m_CharaAI.Get()})
        if (ai) ai->GetObject().Destroy();
}

void CharaAction::Face(float directionX) {
    if (m_CharaCore && directionX != 0) m_CharaCore->SetRight(directionX > 0);
}

void CharaAction::StandStill() {
    // GetLastMoveByTime predicts from this vector, so it has to be zero for a standing character
    // to predict no step.
    m_LastMoveVector = Vec3(0);
    if (m_SmokeEffect) m_SmokeEffect->Stop();
}

void CharaAction::ActionIdle() {
    StandStill();
    CharaAnimator* animator = GetAnimator();
    if (!animator) return;
    animator->PlayIdleIf();
    if (m_MountAction) m_MountAction->ActionIdle();
}

void CharaAction::ActionMove(const Vec3& vec, float deltaTime) {
    if (GetAnimator()) ActionFly(ActionMoveXY(vec, deltaTime));
}

void CharaAction::ActionMoveAttack(const Vec3& vec, float deltaTime, float sweepSpeed) {
    if (GetAnimator()) ActionSwoop(ActionMoveXY(vec, deltaTime), sweepSpeed);
}

Vec3 CharaAction::ActionMoveXY(const Vec3& vec, float deltaTime) {
    // Without the height and with the length normalized, the step depends on speed and time alone:
    // a speed of 3 over 0.1 seconds gives 0.3.
    m_LastMoveVector = Normalized(Vec3(vec.x, 0, vec.z));
    const Vec3 step = GetLastMoveByTime(deltaTime);
    GetObject().SetPosition(positionNow() + step);
    if (CharaAnimator* animator = GetAnimator()) animator->PlayMoveIf();
    Face(vec.x);
    if (m_SmokeEffect) m_SmokeEffect->Play();
    if (m_MountAction) m_MountAction->ActionMove();
    return step;
}

void CharaAction::ActionFly(const Vec3& deltaMove) {
    ShiftBody(glm::length(deltaMove) * 0.5f, 0);
}

void CharaAction::ActionSwoop(const Vec3& deltaMove, float sweepSpeed) {
    if (m_CharaCore && m_CharaCore->DistanceToGround().y > m_SwoopHeight)
        ShiftBody(-glm::length(deltaMove) * sweepSpeed, m_SwoopHeight);
}

void CharaAction::ShiftBody(float rise, float lowest) {
    Object* body = m_CharaCore ? m_CharaCore->bodyOffset() : nullptr;
    if (!body || !IsFlyable()) return;
    Vec3 position = body->LocalPosition();
    // The fly height is applied last and wins over the lower bound. With a fly height of 2, a body
    // at 1.9 that rises by 0.3 stops at 2; one at 1.2 that sinks by 0.5 with a lowest of 1 stops
    // at 1.
    position.y = std::min(std::max(position.y + rise, lowest), m_FlyHeight);
    body->SetLocalPosition(position);
}

}  // namespace loam
