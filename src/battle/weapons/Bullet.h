// Projectiles. One has no owner, so it still hurts after its shooter has died. Nothing of an earlier flight (its
// lifetime, its delayed activation, its fade) reaches into the next.
//
//     if (Bullet* bullet = BulletManager::Instance().GetBullet(id, root))
//         bullet->Arm(side, hitCount).Shot(status, power, 0, start, direction, speed, 0);
#pragma once

#include "battle/effects/ParticleEffect.h"
#include "battle/weapons/HitAttacker.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "framework/core/AppAudio.h"

namespace loam {

class Bullet : public HitAttacker {
public:
    static constexpr float ShotSpeedDefault = 1, LifeTimeDefault = 5;

    // An active, unarmed copy outside any pool.
    template <std::derived_from<Bullet> T>
    static T& CreateBullet(const T& prefab, Object& parent) {
        T& bullet = Clone(prefab);
        bullet.PlaceUnder(parent, prefab.GetObject().LocalPosition().z);
        return bullet;
    }

    int PrefabId() const { return m_PrefabId; }
    int CountPooling() const { return m_CountPooling; }
    bool UsePooling() const { return m_CountPooling > 0; }
    RigidBody* physRigidBody() const { return m_PhysRigidBody; }
    float ShotSpeed() const { return m_ShotSpeed; }
    float Lifetime() const { return m_LifeTime; }
    // In flight.
    bool IsActive() const { return m_IsActive; }
    // It ends at its last hit, and below the ground.
    bool IsHitErase() const { return m_IsHitErase; }
    float DelayActive() const { return m_DelayActive; }
    const Vec3& ShootVector() const { return m_ShootVector; }

    // Activates its object, and arms it for that side after its own delay.
    Bullet& Arm(CharaCore::Belong belong, int hitCount);
    // The spread turns the direction about Z by up to that many degrees either way.
    void Shot(std::shared_ptr<const ICharacterStatus> charaStatus, int attackPow, float damageRate,
              const Vec3& startPos, const Vec3& vec, float speed, float spreadAngle);

    void OnHit(int damage, CharaCore& target, const Vec3& posHit) override;
    virtual void OnPoolInit() {}
    virtual Bullet& ClearParams();
    // Back to its pool, or destroyed when it has none.
    virtual void Erase();

    LOAM_FIELDS(HitAttacker, m_PrefabId, m_CountPooling, m_PhysRigidBody, m_LifeTime, m_IsHitErase, m_DelayActive,
                m_ShotImage, m_ShotSound, m_HitSound)

protected:
    virtual void RotateForVector(const Vec3& vec);
    virtual void OnUpdate(float deltaTime);
    virtual void OnShot();
    virtual void OnEndLifeTime() { Erase(); }
    bool HasHitTheGround() const;

    bool m_IsActive = false;

private:
    void Tick() override;
    void PlaceUnder(Object& parent, float localZ);

    int m_PrefabId = 0, m_CountPooling = 0;
    Handle<RigidBody> m_PhysRigidBody;
    float m_ShotSpeed = ShotSpeedDefault, m_LifeTime = LifeTimeDefault;
    bool m_IsHitErase = true;
    float m_DelayActive = 0;
    // Drawn pointing left, and turned along the flight.
    Handle<Object> m_ShotImage;
    AppRes::Sound m_ShotSound = AppRes::Sound::None, m_HitSound = AppRes::Sound::None;
    Vec3 m_ShootVector{0};
    RoutineHandle m_Countdown;
};

// Falls, sticks where it lands and fades out at its end.
class Arrow : public Bullet {
public:
    static constexpr float TimeFadeOut = 0.2f;

    void OnHit(int damage, CharaCore& target, const Vec3& posHit) override;
    void OnPoolInit() override;
    Bullet& ClearParams() override;

    LOAM_FIELDS(Bullet, m_ShotRenderer, m_TrailRenderer, m_TrailStartWidth, m_UseGravity)

private:
    // An arrow that has struck something ends once every blow of that physics step is dealt, so that one that hurts
    // all round it bursts where it struck, rather than hanging there armed.
    void FixedTick() override;
    void OnUpdate(float deltaTime) override;
    void OnShot() override;
    void OnEndLifeTime() override;
    void Stick();

    Handle<SpriteRenderer> m_ShotRenderer;
    Handle<TrailRenderer> m_TrailRenderer;
    float m_TrailStartWidth = 1;
    bool m_UseGravity = true;
    Color m_DefaultColor;
    Tween m_SeqFadeOut;
    bool m_HasStruck = false;
};

// Hurts only while its particles play, and still ends by its lifetime.
class EffectBullet : public Bullet {
public:
    Bullet& ClearParams() override;

    LOAM_FIELDS(Bullet, m_EffectEvent)

private:
    void OnShot() override;

    Handle<ParticleSystemEvent> m_EffectEvent;
};

}  // namespace loam
