/*
 * Keeps a character's life and decides which hits count. Hits and cures go through ChangeLife,
 * which bounds the life, tells the listeners and then moves the gauge; SetLife only sets the
 * numbers and reports nothing. One flag, m_IsNoDamage, refuses unforced hits both while a hit is
 * being handled and during the timed window that Invincible opens.
 */
#include "battle/chara/CharaHealth.h"

#include "battle/chara/CharaCore.h"
#include "battle/effects/InGameUI.h"
#include "framework/util/Saturate.h"
#include "framework/util/TimeEvent.h"

namespace loam {

LOAM_REGISTER(CharaHealth);

void CharaHealth::SetLife(int life, int lifeMax) {
    if (lifeMax >= life) m_LifeMax = std::max(lifeMax, 0);
    m_Life = std::clamp(life, 0, m_LifeMax);
}

float CharaHealth::NormalizedLife() const {
    return m_LifeMax > 0 ? Clamp01(static_cast<float>(m_Life) / static_cast<float>(m_LifeMax)) : 0;
}

void CharaHealth::ChangeLife(int delta, HealthState state, int value) {
    // The sum saturates, so a huge cure stops at the maximum instead of wrapping below 0.
    m_Life = std::clamp(SaturatingAdd(m_Life, delta), 0, m_LifeMax);
    onChangeLife(state, value);
    if (m_LifeGauge) m_LifeGauge->SetGauge(NormalizedLife());
}

int CharaHealth::HitDamage(int damage, bool isForceDamage) {
    if ((m_IsNoDamage && !isForceDamage) || m_Life <= 0) return 0;
    // Raised before the listeners run, so an unforced hit that they cause in turn is refused.
    m_IsNoDamage = true;
    // Life 30 and damage 50 give 29, which leaves 1; at life 1 the hit kills.
    if (m_IsGuts && m_Life != 1 && damage >= m_Life) damage = m_Life - 1;
    ChangeLife(-damage, HealthState::Damage, damage);
    Refresh();
    Invincible();
    return damage;
}

int CharaHealth::HitDamage(int damage, const Vec3& posHit, DamageState damageState, bool isForceDamage) {
    const int taken = HitDamage(damage, isForceDamage);
    if (taken > 0) onHitDamage(posHit, taken, damageState);
    return taken;
}

void CharaHealth::RecoverLife(int cure) {
    ChangeLife(cure, HealthState::Cure, cure);
}

void CharaHealth::CureLife(int cure) {
    if (m_Life > 0) RecoverLife(cure);
}

void CharaHealth::Invincible(float timeNodamage) {
    const float time = timeNodamage < 0 ? m_TimeNoDamage : timeNodamage;
    if (time <= 0) return;
    m_IsNoDamage = true;
    // The earlier wait has to stop, or its Refresh would end the new window too soon.
    m_NoDamageWindow.Stop();
    m_NoDamageWindow = StartRoutineOn(*this, TimeEvent::DelayAction(time, [this] { Refresh(); }));
}

void CharaHealth::ReviveLife(int cure, float timeNodamage) {
    RecoverLife(cure);
    Invincible(timeNodamage);
}

void CharaHealth::AssignLifeGauge(LifeGauge* gauge) {
    ReleaseLifeGauge();
    m_LifeGauge = gauge;
    if (gauge) gauge->AssignTarget(GetObject().GetInParents<CharaCore>());
}

void CharaHealth::ReleaseLifeGauge() {
    if (LifeGauge* gauge = std::exchange(m_LifeGauge, nullptr)) gauge->ReleaseTarget();
}

}  // namespace loam
