/*
 * Turns a shot order into pooled bullets launched at the current target. Shot checks the game
 * master, the owner's action and the target once, then hands each bullet it gets to the virtual
 * OnShotBullet. Shooter aims there in a straight line, while Bow works out an arc on bullet 0 and
 * keeps it in m_Volley for the later ones. Both end in Fire, which arms the bullet and launches it
 * from Muzzle.
 */
#include "battle/weapons/Shooter.h"

#include "battle/control/GameMaster.h"
#include "battle/weapons/BulletManager.h"
#include "framework/util/Extensions.h"

namespace loam {

LOAM_REGISTER(Shooter);
LOAM_REGISTER(Bow);

void Shooter::Init(CharaAction& action) {
    Weapon::Init(action);
    if (const GameMaster* master = GameMaster::Current())
        BulletManager::Instance().InitBullet(m_BulletPrefabId, &master->BulletRoot());
}

void Shooter::Active(CharaAction& action) {
    Weapon::Active(action);
    if (!m_EquipAnimation) return;
    m_EquipAnimation->PlayIf(m_AnimStateShot).OnComplete(Bind(*this, [this] {
        m_EquipAnimation->PlayIf(m_AnimStateIdle);
    }));
}

void Shooter::Shot(CharaCore& owner, int bulletCount) {
    const GameMaster* master = GameMaster::Current();
    if (!master || !owner.charaAction() || !IsActiveAndAlive(m_Target)) return;
    for (int bulletNo = 0; bulletNo < bulletCount; ++bulletNo)
        if (Bullet* bullet = BulletManager::Instance().GetBullet(m_BulletPrefabId, &master->BulletRoot()))
            OnShotBullet(owner, *m_Target, *bullet, bulletNo);
}

Vec3 Shooter::Muzzle(const CharaCore& owner) const {
    // The offset is set for an owner facing left, so its x changes sign for one facing right
    // before the weapon's rotation is applied.
    Vec3 offset = Divide(m_ShootOffset, GetObject().LocalScale());
    if (owner.IsRight()) offset.x = -offset.x;
    return GetObject().Position() + GetObject().Rotation() * offset;
}

void Shooter::Fire(CharaCore& owner, Bullet& bullet, const PhysUtil::Launch& launch, float spreadAngle) const {
    // Needs an owner with a charaAction, which Shot has checked before a bullet gets here.
    const CharaAction& action = *owner.charaAction();
    // The 0 stands in the place of the damage buff rate, which Weapon::Active does pass for a
    // melee swing.
    bullet.Arm(owner.belong(), m_HitCount)
        .Shot(action.charaStatus(), bullet.PowerOf(action), 0, Muzzle(owner), launch.direction, launch.speed,
              spreadAngle);
}

void Shooter::OnShotBullet(CharaCore& owner, CharaCore& target, Bullet& bullet, int /*bulletNo*/) {
    Fire(owner, bullet, {Normalized(target.positionHit() - Muzzle(owner)), m_ShotSpeed}, m_SpreadAngle);
}

void Bow::Created() {
    // Must run before Init: Weapon::Init calls Deactivate, which writes this value back to the
    // material and would otherwise write the initial 0.
    if (m_BowRenderer) m_DefaultOffset = m_BowRenderer->GetMaterial().GetFloat(PropID_DepthOffset);
}

void Bow::SetDepthOffset(float offset) {
    if (m_BowRenderer) m_BowRenderer->GetMaterial().SetFloat(PropID_DepthOffset, offset);
}

void Bow::Active(CharaAction& action) {
    SetDepthOffset(m_DepthOffsetInActive);
    Shooter::Active(action);
}

void Bow::Deactivate(CharaAction& action) {
    SetDepthOffset(m_DefaultOffset);
    Shooter::Deactivate(action);
}

void Bow::OnShotBullet(CharaCore& owner, CharaCore& target, Bullet& bullet, int bulletNo) {
    const auto status = owner.charaAction()->charaStatus();
    const float range = status ? status->ShootRange() : 0;
    // The range divides the distance below. The bullet has already left the pool, so it is erased
    // and not just skipped.
    if (range <= 0) return bullet.Erase();

    if (bulletNo == 0) {
        const Vec3 start = Muzzle(owner);
        // With times of 0.5 and 2, a target at half the range gives 0.5 + 1.5 * 0.5 = 1.25
        // seconds. Beyond the range the time stays at 2.
        const float time =
            Lerp(m_TimeMin, m_TimeMax, Clamp01(glm::distance(start, target.GetObject().Position()) / range));
        const Vec3 lead = target.charaAction() ? target.charaAction()->GetLastMoveByTime(time) : Vec3(0);
        m_Volley = PhysUtil::GetVectorSpeedFromTime(start, target.positionHit() + lead, time);
    }
    Fire(owner, bullet, m_Volley, bulletNo == 0 ? 0 : SpreadAngle());
}

}  // namespace loam
