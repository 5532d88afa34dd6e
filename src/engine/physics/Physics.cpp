/*
 * Ties colliders and rigid bodies to the per-run Triggers and Dynamics, and answers casts.
 * Switching a component on or off adds it to one of the two or takes it out, and casts search the
 * colliders that Triggers holds. A collider stores no world shape, but works it out from its
 * object's transform at each request. Pushes on a body change its velocity or gather as force, and
 * wake it unless they are zero. A step moves the bodies before it looks for trigger entries,
 * because the sweeps read where each body was before and after the move.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/PerRun.h"
#include "engine/physics/Dynamics.h"
#include "engine/physics/Triggers.h"
#include "engine/time/Time.h"

namespace loam {

LOAM_REGISTER(Collider);
LOAM_REGISTER(RigidBody);

Vec3 Collider::Center() const {
    return GetObject().TransformPoint(m_Center);
}

Vec3 Collider::HalfSize() const {
    return WorldVolume().HalfSize();
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
    return WorldVolume().ClosestPoint(point);
}

// A search that found nothing is remembered too, since the two counters and not the pointer tell
// whether the answer still holds.
RigidBody* Collider::Body() const {
    const std::pair now(Object::ParentChanges(), RigidBody::s_Changes);
    if (m_BodyFoundAt != now) {
        m_Body = GetObject().GetInParents<RigidBody>();
        m_BodyFoundAt = now;
    }
    return m_Body;
}

const RigidBody* Collider::LivingBody() const {
    const RigidBody* body = Body();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

Volume Collider::WorldVolume() const {
    glm::mat3 axes(GetObject().LocalToWorld());
    if (m_Shape == Shape::Sphere) {
        // A sphere stays round under uneven scale by taking the longest axis: a radius of 0.5
        // scaled by 1, 2 and 3 becomes 1.5.
        const float scale = std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
        return {.center = Center(), .radius = m_Radius * scale};
    }
    for (int axis = 0; axis < 3; ++axis) axes[axis] *= m_Size[axis] / 2;
    return {.center = Center(), .halfEdges = axes};
}

void Collider::EnterOverlapping() {
    PerRun<Triggers>().EnterOverlapping(*this);
}

void Collider::Enabled() {
    PerRun<Triggers>().Add(*this);
}

void Collider::Disabled() {
    PerRun<Triggers>().Remove(*this);
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    m_Velocity = {velocity.x, velocity.y, m_IsPlanar ? 0 : velocity.z};
    WakeBy(velocity);
}

// Going through SetVelocity keeps a planar body in its plane. An impulse of 6 on a mass of 2 adds
// 3, and SafeMass keeps a mass of 0 from dividing by zero.
void RigidBody::AddImpulse(const Vec3& impulse) {
    SetVelocity(m_Velocity + impulse / SafeMass());
}

void RigidBody::AddForce(const Vec3& force) {
    m_Force += force;
    WakeBy(force);
}

void RigidBody::AddTorque(const Vec3& torque) {
    m_Torque += torque;
    WakeBy(torque);
}

void RigidBody::Sleep() {
    Halt();
    m_IsAsleep = true;
}

void RigidBody::WakeBy(const Vec3& push) {
    if (push != Vec3(0)) m_IsAsleep = false;
}

void RigidBody::Halt() {
    m_Velocity = m_Spin = m_Force = m_Torque = Vec3(0);
    m_Shown.reset();
}

void RigidBody::Enabled() {
    PerRun<Dynamics>().Add(*this);
}

void RigidBody::Disabled() {
    PerRun<Dynamics>().Remove(*this);
    Halt();
    m_IsAsleep = false;
}

namespace Physics {
namespace {

// A flat cast meets each collider at whatever depth it lies, and is measured at its near side.
std::vector<Hit> Cast(const Vec3& from, const Vec3& to, LayerMask layers, bool isFlat) {
    std::vector<std::pair<float, Hit>> found;
    for (Collider* collider : PerRun<Triggers>().Colliders()) {
        if (!layers.Has(collider->GetObject().GetLayer())) continue;
        const Volume volume = collider->WorldVolume();
        Volume probe{from};
        // The probe becomes a segment along Z that reaches 1 past the collider's bounds at both
        // ends. For a centre at Z 5 and a half size of 2 it runs from 2 to 8, and the hit is put
        // at Z 3.
        if (isFlat) {
            probe.center.z = volume.center.z;
            probe.halfEdges[2].z = volume.HalfSize().z + 1;
        }
        const auto fraction = probe.FirstTouch(to - from, volume);
        if (!fraction) continue;
        Vec3 point = Lerp(from, to, *fraction);
        if (isFlat) point.z = volume.center.z - volume.HalfSize().z;
        found.emplace_back(*fraction, Hit{collider, point});
    }
    std::ranges::stable_sort(found, {}, [](const auto& it) { return std::pair(it.first, it.second.point.z); });

    std::vector<Hit> hits;
    hits.reserve(found.size());
    for (const auto& [fraction, hit] : found) hits.push_back(hit);
    return hits;
}

}  // namespace

std::vector<Hit> LineCast(const Vec3& from, const Vec3& to, LayerMask layers) {
    return Cast(from, to, layers, false);
}

std::vector<Hit> LineCast2D(Vec2 from, Vec2 to, LayerMask layers) {
    return Cast(Vec3(from, 0), Vec3(to, 0), layers, true);
}

std::optional<Hit> PointCast2D(Vec2 point, LayerMask layers) {
    // A line of no length can only touch at fraction 0, so depth alone orders these hits and the
    // front one has the lowest Z.
    const std::vector<Hit> hits = LineCast2D(point, point, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

void Step() {
    Triggers& triggers = PerRun<Triggers>();
    PerRun<Dynamics>().Step(triggers.Colliders());
    triggers.Step();
}

void Smooth() {
    PerRun<Dynamics>().Show(Time::FixedStepFraction());
}

}  // namespace Physics
}  // namespace loam
