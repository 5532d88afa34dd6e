/*
 * Runs a melee swing: Active arms the hit attacker with the wielder's power and buff and shows the
 * trail, and Deactivate ends both. Init starts with Deactivate, so a new weapon is idle until its
 * first swing.
 */
#include "battle/weapons/Weapon.h"

namespace loam {

LOAM_REGISTER(Weapon);

void Weapon::Init(CharaAction& action) {
    Deactivate(action);
    if (m_HitAttacker && action.charaCore()) m_HitAttacker->SetOwner(*action.charaCore());
}

void Weapon::Active(CharaAction& action) {
    AppRes::Play(m_SwingSound);
    if (m_SwingTrail) m_SwingTrail->SetActive(true);
    if (!m_HitAttacker) return;
    m_HitAttacker->SetAttack(m_HitAttacker->PowerOf(action), action.charaStatus(), action.DamageBuffRate())
        .SetHitAction([sound = m_HitSound](CharaCore&, int damage, const Vec3&) {
            // A hit that does no damage stays silent.
            if (damage > 0) AppRes::Play(sound);
        })
        .SetHitCount(1)
        .Active();
}

void Weapon::Deactivate(CharaAction& /*action*/) {
    if (m_SwingTrail) m_SwingTrail->SetActive(false);
    if (HitAttacker* blade = m_HitAttacker) {
        // Must come before Deactivate, while the attacker is still effective.
        if (blade->IsEffective()) blade->HitTouching();
        blade->Deactivate();
    }
}

}  // namespace loam
