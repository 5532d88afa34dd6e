/*
 * Turns collider contact into damage. Arming an attacker enables its colliders; a HitListener that
 * one of them enters checks the layer, the attacker's state and the sides, lets the character work
 * out the damage, and passes the result to the attacker's OnHit. That counts the hit and runs the
 * hit action.
 */
#include "battle/weapons/HitAttacker.h"

#include "framework/core/AppLayer.h"

namespace loam {

LOAM_REGISTER(HitAttacker);
LOAM_REGISTER(HitListener);

void HitAttacker::Created() {
    const auto colliders = GetObject().GetAll<Collider>();
    m_HitColliders.assign(colliders.begin(), colliders.end());
    SetAttackNow(false);
}

HitAttacker& HitAttacker::SetOwner(CharaCore& owner) {
    m_Character = &owner;
    // From now on the attack counts only while the owner is active and alive; SetBelong alone
    // leaves it ownerless.
    m_IsNoOwner = false;
    return SetBelong(owner.belong());
}

HitAttacker& HitAttacker::SetBelong(CharaCore::Belong belong) {
    m_Belong = belong;
    return *this;
}

HitAttacker& HitAttacker::SetAttack(int attackPow, std::shared_ptr<const ICharacterStatus> charaStatus,
                                    float damageBuffRate) {
    m_AttackPow = attackPow;
    m_CharaStatus = std::move(charaStatus);
    m_DamageBuffRate = damageBuffRate;
    return *this;
}

HitAttacker& HitAttacker::SetHitCount(int hitCount) {
    m_HitCountMax = hitCount;
    return *this;
}

HitAttacker& HitAttacker::SetHitAction(HitAction onHit) {
    m_OnHitAction = std::move(onHit);
    return *this;
}

void HitAttacker::SetAttackNow(bool isAttackNow) {
    // A pending activation must go first, or it would arm the attacker again after it was switched
    // off.
    m_Activation.Kill();
    m_IsAttackNow = isAttackNow;
    for (Collider* collider : m_HitColliders)
        if (collider) collider->SetEnabled(isAttackNow);
}

void HitAttacker::Active(float delay) {
    m_HitCountNow = 0;
    SetAttackNow(delay <= 0);
    // Set after SetAttackNow, which kills whatever m_Activation holds.
    if (delay > 0) m_Activation = DelayedCall(*this, delay, [this] { SetAttackNow(true); });
}

void HitAttacker::Deactivate() {
    SetAttackNow(false);
    m_OnHitAction = nullptr;
}

void HitAttacker::HitTouching() {
    for (const Handle<Collider>& collider : m_HitColliders)
        if (collider) collider->EnterOverlapping();
}

bool HitAttacker::IsEffective() const {
    return m_IsAttackNow && IsHitable() && (m_IsNoOwner || IsActiveAndAlive(m_Character));
}

Hit HitAttacker::OnExtendAttack(CharaCore& target, int damage, DamageState damageState) const {
    return m_CharaStatus ? m_CharaStatus->OnExtendAttack(target, damage, damageState) : Hit{damage, damageState};
}

void HitAttacker::OnHit(int damage, CharaCore& target, const Vec3& posHit) {
    // Runs a copy, since the action may call Deactivate, which would destroy the stored one while
    // it runs.
    if (const HitAction onHit = m_OnHitAction) onHit(target, damage, posHit);
    // With a limit of 3 the third hit drops the action. Without a limit the count stays where it
    // is.
    if (m_HitCountMax > 0 && ++m_HitCountNow >= m_HitCountMax) m_OnHitAction = nullptr;
}

void HitListener::Created() {
    for (Collider* collider : GetObject().GetAll<Collider>())
        collider->onTriggerEnter.Add(*this, [this](Collider& other) { OnTriggerEnter(other); });
}

void HitListener::OnTriggerEnter(Collider& other) {
    CharaCore* character = m_CharaCore;
    if (other.GetObject().GetLayer() != AppLayer::HitAttack() || !IsActiveAndAlive(character)) return;
    auto* attacker = other.GetObject().Get<HitAttacker>();
    // Checked on each contact, so an attacker with a limit of 1 that touches two characters at
    // once hits only the first.
    if (!attacker || !attacker->IsEffective() || attacker->belong() == character->belong()) return;
    const Vec3 posHit = other.ClosestPoint(GetObject().Position());
    attacker->OnHit(character->HitAttack(*attacker, posHit), *character, posHit);
}

}  // namespace loam
