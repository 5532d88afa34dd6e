// Weapons that fire pooled projectiles at a target. Projectiles never carry the wielder's damage buff.
#pragma once

#include <string>

#include "battle/weapons/Weapon.h"
#include "framework/util/MathUtil.h"

namespace loam {

class Bullet;

// Aims straight at the target.
class Shooter : public Weapon {
public:
    int BulletPrefabId() const { return m_BulletPrefabId; }
    float SpreadAngle() const { return m_SpreadAngle; }

    void Init(CharaAction& action) override;
    void Active(CharaAction& action) override;
    virtual void SetTarget(CharaCore* target) { m_Target = target; }
    virtual void UnsetTarget() { m_Target = nullptr; }
    // Fires nothing unless the target is active and alive.
    virtual void Shot(CharaCore& owner, int bulletCount);

    LOAM_FIELDS(Weapon, m_EquipAnimation, m_AnimStateIdle, m_AnimStateShot, m_ShootOffset, m_BulletPrefabId,
                m_ShotSpeed, m_SpreadAngle, m_HitCount)

protected:
    virtual void OnShotBullet(CharaCore& owner, CharaCore& target, Bullet& bullet, int bulletNo);
    Vec3 Muzzle(const CharaCore& owner) const;
    void Fire(CharaCore& owner, Bullet& bullet, const PhysUtil::Launch& launch, float spreadAngle) const;

private:
    Handle<CustomAnimator> m_EquipAnimation;
    std::string m_AnimStateIdle = "Idle", m_AnimStateShot = "Shot";
    Vec3 m_ShootOffset{0};
    int m_BulletPrefabId = 0;
    float m_ShotSpeed = 5, m_SpreadAngle = 5;
    int m_HitCount = 1;
    Handle<CharaCore> m_Target;
};

// Shoots in an arc at where the target will have walked to. Only the first arrow of a volley flies true.
class Bow : public Shooter {
public:
    static constexpr std::string_view PropID_DepthOffset = "_DepthOffset";

    void Active(CharaAction& action) override;
    void Deactivate(CharaAction& action) override;

    LOAM_FIELDS(Shooter, m_TimeMin, m_TimeMax, m_BowRenderer, m_DepthOffsetInActive)

private:
    void Created() override;
    void OnShotBullet(CharaCore& owner, CharaCore& target, Bullet& bullet, int bulletNo) override;
    void SetDepthOffset(float offset);

    // The time of flight at point-blank, and at the owner's shooting range.
    float m_TimeMin = 0.5f, m_TimeMax = 2;
    Handle<Renderer> m_BowRenderer;
    float m_DepthOffsetInActive = 0.001f, m_DefaultOffset = 0;
    PhysUtil::Launch m_Volley;
};

}  // namespace loam
