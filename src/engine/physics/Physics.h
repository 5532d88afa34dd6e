// Triggers, casts and rigid bodies. There is one 3D world; a 2D body is one that is locked to its plane. Colliders
// follow their objects' world transforms, mirrored ones too, and exist while they are active and enabled.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Object.h"

namespace loam {

class RigidBody;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    // The centre of the shape, in the world.
    Vec3 Center() const;
    Vec3 ClosestPoint(const Vec3& point) const;
    // The body on this object or the nearest ancestor with one.
    RigidBody* Body() const;

    // Raised after a fixed step, on both colliders, when one of them is a trigger and they have begun to overlap. A
    // collider switched on while overlapping enters anew each time, and one on a moving body is swept along its path.
    // Pairs come in a repeatable order, and a pair is skipped if an earlier handler has switched either off.
    Event<Collider&> onTriggerEnter;

    LOAM_FIELDS(Component, m_Shape, m_Center, m_Size, m_Radius, m_IsTrigger, m_Touches)

private:
    Shape m_Shape = Shape::Box;
    Vec3 m_Center{0}, m_Size{1};
    float m_Radius = 0.5f;
    bool m_IsTrigger = true;
    // Two colliders meet only when each is on a layer that the other touches.
    LayerMask m_Touches;
};

// Moves its object in fixed steps, smoothed between them. Moving the object from outside moves the body there.
class RigidBody : public Component {
public:
    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    bool UsesGravity() const { return m_UseGravity; }
    void SetUseGravity(bool useGravity);
    void SetGravityScale(float scale);
    bool IsRotationFrozen() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool isFrozen);
    // Locks movement to X and Y and turning to Z.
    void SetPlanar(bool isPlanar);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // An impulse changes the velocity at once; forces and torques act during the next fixed step.
    void AddImpulse(const Vec3& impulse);
    void AddForce(const Vec3& force);
    void AddTorque(const Vec3& torque);
    // Holds it still until it is pushed again.
    void Sleep();

    LOAM_FIELDS(Component, m_Mass, m_UseGravity, m_GravityScale, m_FreezeRotation, m_IsPlanar)

private:
    float m_Mass = 1, m_GravityScale = 1;
    bool m_UseGravity = true, m_FreezeRotation = false, m_IsPlanar = false;
};

namespace Physics {

inline const Vec3 Gravity{0, -9.81f, 0};

struct Hit {
    Collider* collider = nullptr;
    Vec3 point{0};
};

// Casts see the objects where they are now. Hits come nearest first.
std::vector<Hit> LineCast(const Vec3& from, const Vec3& to, LayerMask layers);
// The nearest collider that covers the point of the XY plane, at any depth.
std::optional<Hit> PointCast2D(Vec2 point, LayerMask layers);

// For the Engine: one fixed step, then the trigger entries.
void Step();

}  // namespace Physics
}  // namespace loam
