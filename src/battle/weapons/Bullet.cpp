/*
 * Takes a projectile through one flight. Arm sets its side, hit limit and delayed activation, then
 * Shot sets its attack, place and velocity and starts the lifetime countdown. A last hit, the
 * ground or the countdown can lead to OnEndLifeTime, which erases a plain bullet at once and an
 * Arrow after a fade. ClearParams wipes the state of a flight, arming included, so it has to come
 * before Arm.
 */
#include "battle/weapons/Bullet.h"

#include "framework/util/TimeEvent.h"
#include "framework/util/XORandom.h"

namespace loam {
namespace {

// The turn about Z that takes +X to the direction.
Quat Facing(const Vec3& vec) {
    return AboutZ(glm::degrees(std::atan2(vec.y, vec.x)));
}

}  // namespace

LOAM_REGISTER(Bullet);
LOAM_REGISTER(Arrow);
LOAM_REGISTER(EffectBullet);

void Bullet::PlaceUnder(Object& parent, float localZ) {
    Object& object = GetObject();
    object.SetActive(true);
    object.SetParent(parent);
    object.SetLocalPosition({Vec2(object.LocalPosition()), localZ});
    object.SetLocalScale(Vec3(1));
}

Bullet& Bullet::Arm(CharaCore::Belong belong, int hitCount) {
    GetObject().SetActive(true);
    SetBelong(belong).SetHitCount(hitCount).Active(m_DelayActive);
    return *this;
}

void Bullet::Shot(std::shared_ptr<const ICharacterStatus> charaStatus, int attackPow, float damageRate,
                  const Vec3& startPos, const Vec3& vec, float speed, float spreadAngle) {
    SetAttack(attackPow, std::move(charaStatus), damageRate);
    m_ShotSpeed = speed;
    const Vec3 direction = Normalized(AboutZ(XORandom::RandRange(-spreadAngle, spreadAngle)) * vec);
    GetObject().SetPosition(startPos);
    // Cleared after the jump to the start position, or a reused bullet would draw a streak from
    // where it last was.
    for (TrailRenderer* trail : GetObject().GetAllInChildren<TrailRenderer>()) trail->Clear();
    if (RigidBody* body = m_PhysRigidBody) {
        m_ShootVector = direction;
        if (!body->IsRotationFrozen()) GetObject().SetRotation(Facing(vec));
        body->SetVelocity(direction * speed);
        // Follows the body's own rotation, because the image's angle is worked out in its parent's
        // frame.
        RotateForVector(direction);
    }
    // A countdown left from an earlier shot would cut this flight short.
    m_Countdown.Stop();
    OnShot();
    m_Countdown = StartRoutine(TimeEvent::DelayAction(m_LifeTime, [this] { OnEndLifeTime(); }));
}

void Bullet::OnShot() {
    m_IsActive = true;
    AppRes::Play(m_ShotSound);
}

void Bullet::Tick() {
    // Under gravity the path bends, so the direction is read from the velocity again; otherwise
    // the one set by Shot holds.
    if (const RigidBody* body = m_PhysRigidBody; body && body->UsesGravity()) {
        m_ShootVector = Normalized(body->Velocity());
        RotateForVector(m_ShootVector);
    }
    OnUpdate(Time::Delta());
}

void Bullet::RotateForVector(const Vec3& vec) {
    if (!m_ShotImage) return;
    // The picture leans toward the camera, so a flight into the depth shows in it as one upward.
    m_ShotImage->SetLocalRotation(Facing(glm::inverse(m_ShotImage->Parent()->Rotation()) * -vec));
}

bool Bullet::HasHitTheGround() const {
    return m_IsHitErase && IsAttackNow() && GetObject().Position().y < 0;
}

void Bullet::OnUpdate(float /*deltaTime*/) {
    if (HasHitTheGround()) OnEndLifeTime();
}

void Bullet::OnHit(int damage, CharaCore& target, const Vec3& posHit) {
    HitAttacker::OnHit(damage, target, posHit);
    // The base has already counted the hit, so an evaded one uses up the limit but neither sounds
    // nor ends the flight.
    if (damage <= 0) return;
    AppRes::Play(m_HitSound);
    if (m_IsHitErase && HitCountNow() >= HitCountMax()) OnEndLifeTime();
}

Bullet& Bullet::ClearParams() {
    Deactivate();
    m_Countdown.Stop();
    m_IsActive = false;
    return *this;
}

void Bullet::Erase() {
    ClearParams();
    if (UsePooling())
        GetObject().SetActive(false);
    else
        GetObject().Destroy();
}

void Arrow::OnPoolInit() {
    // Kept because a fade leaves the alpha at 0, and OnShot puts this colour back for the next
    // flight.
    if (m_ShotRenderer) m_DefaultColor = m_ShotRenderer->GetColor();
}

Bullet& Arrow::ClearParams() {
    m_SeqFadeOut.Kill();
    m_HasStruck = false;
    return Bullet::ClearParams();
}

void Arrow::OnShot() {
    Bullet::OnShot();
    m_SeqFadeOut.Kill();
    m_HasStruck = false;
    if (m_TrailRenderer) m_TrailRenderer->SetStartWidth(m_TrailStartWidth);
    if (m_ShotRenderer) m_ShotRenderer->SetColor(m_DefaultColor);
    if (RigidBody* body = physRigidBody()) body->SetUseGravity(m_UseGravity);
}

void Arrow::Stick() {
    if (RigidBody* body = physRigidBody()) {
        body->SetUseGravity(false);
        body->Sleep();
    }
}

void Arrow::FixedTick() {
    if (std::exchange(m_HasStruck, false)) OnEndLifeTime();
}

void Arrow::OnUpdate(float /*deltaTime*/) {
    if (!HasHitTheGround()) return;
    // Disarming also makes HasHitTheGround false, so this runs once, and the arrow lies there
    // until its lifetime ends.
    SetAttackNow(false);
    Stick();
}

void Arrow::OnHit(int damage, CharaCore& target, const Vec3& posHit) {
    Bullet::OnHit(damage, target, posHit);
    // An evaded arrow flies on; it would otherwise hang in the air for the rest of its lifetime.
    if (damage <= 0) return;
    if (m_TrailRenderer) m_TrailRenderer->Clear();
    if (!physRigidBody() || !physRigidBody()->UsesGravity()) return;
    Stick();
    // False if the base call has just ended the arrow at its last hit, so FixedTick does not end
    // it again.
    m_HasStruck = IsActive();
}

void Arrow::OnEndLifeTime() {
    // The countdown, the last hit and FixedTick can all arrive here; only the first may start the
    // fade.
    if (!std::exchange(m_IsActive, false)) return;
    SetAttackNow(false);
    if (!m_ShotRenderer) return Erase();
    m_SeqFadeOut = TweenAlpha(*m_ShotRenderer, 0, TimeFadeOut).SetEase(Ease::Linear).OnComplete([this] { Erase(); });
}

Bullet& EffectBullet::ClearParams() {
    if (m_EffectEvent) m_EffectEvent->Stop();
    return Bullet::ClearParams();
}

void EffectBullet::OnShot() {
    Bullet::OnShot();
    // The end of the particles only disarms the bullet; the countdown still erases it.
    if (m_EffectEvent) m_EffectEvent->Play(Bind(*this, [this] { Deactivate(); }));
}

}  // namespace loam
