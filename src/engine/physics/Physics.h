// Triggers, casts and rigid bodies. There is one 3D world; a 2D body is one that is locked to its plane. Colliders
// follow their objects' world transforms, mirrored ones too, and exist while they are active and enabled.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace loam {

class RigidBody;
struct Volume;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    Shape GetShape() const { return m_Shape; }
    // The centre of the shape, in the world.
    Vec3 Center() const;
    // Half the size of its bounds along the world's axes.
    Vec3 HalfSize() const;
    Volume WorldVolume() const;
    Vec3 ClosestPoint(const Vec3& point) const;
    // The body on this object or the nearest ancestor with one.
    RigidBody* Body() const;

    // Raised after a fixed step, on both colliders, when one of them is a trigger and they have begun to overlap. A
    // collider switched on while overlapping enters anew each time, and one on a moving body is swept along its path.
    // One without a body is swept over moves no longer than itself, as in a blade's swing. Pairs come in the order
    // they met, and a pair is skipped if an earlier handler has switched either off. The colliders of one body never
    // meet, and one that is switched on and off again between two steps meets nothing.
    Event<Collider&> onTriggerEnter;
    // Raises the entries into what it overlaps at this moment, nearest first, instead of at the next step. Call it
    // before switching off a collider that may not have seen a step.
    void EnterOverlapping();

    LOAM_FIELDS(Component, m_Shape, m_Center, m_Size, m_Radius, m_IsTrigger, m_Touches)

protected:
    void Enabled() override;
    void Disabled() override;

private:
    friend class Dynamics;
    friend class Triggers;

    const RigidBody* LivingBody() const;

    Shape m_Shape = Shape::Box;
    Vec3 m_Center{0}, m_Size{1};
    float m_Radius = 0.5f;
    bool m_IsTrigger = true;
    // Two colliders meet only when each is on a layer that the other touches.
    LayerMask m_Touches;

    // New each time it is switched on, and 0 while it is off.
    std::uint64_t m_Serial = 0;
    std::optional<Vec3> m_LastCenter;
    // Finding the body walks up the tree, which is done again only once a body has come or gone, or an object has
    // changed its parent, since it was found.
    mutable RigidBody* m_Body = nullptr;
    mutable std::optional<std::pair<std::uint64_t, std::uint64_t>> m_BodyFoundAt;
};

// Moves its object in fixed steps, smoothed between them. Moving the object from outside moves the body there,
// without a sweep; moving an ancestor does not. It needs no collider, and loses its motion when it is switched off.
class RigidBody final : public Component {
public:
    RigidBody() { ++s_Changes; }
    ~RigidBody() override { ++s_Changes; }
    float Mass() const { return m_Mass; }
    void SetMass(float mass) { m_Mass = mass; }
    bool UsesGravity() const { return m_UseGravity; }
    void SetUseGravity(bool useGravity) { m_UseGravity = useGravity; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    bool IsRotationFrozen() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool isFrozen) { m_FreezeRotation = isFrozen; }
    // Locks movement to X and Y and turning to Z.
    void SetPlanar(bool isPlanar) { m_IsPlanar = isPlanar; }

    Vec3 Velocity() const { return m_Velocity; }
    void SetVelocity(const Vec3& velocity);
    // An impulse changes the velocity at once; forces and torques act during the next fixed step.
    void AddImpulse(const Vec3& impulse);
    void AddForce(const Vec3& force);
    void AddTorque(const Vec3& torque);
    // Holds it still until it is pushed again.
    void Sleep();

    LOAM_FIELDS(Component, m_Mass, m_UseGravity, m_GravityScale, m_FreezeRotation, m_IsPlanar)

protected:
    void Enabled() override;
    void Disabled() override;

private:
    friend class Collider;
    friend class Dynamics;
    friend class Triggers;

    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    float SafeMass() const { return std::max(m_Mass, 1e-4f); }
    void WakeBy(const Vec3& push);
    void Halt();

    float m_Mass = 1, m_GravityScale = 1;
    bool m_UseGravity = true, m_FreezeRotation = false, m_IsPlanar = false;

    Vec3 m_Velocity{0}, m_Spin{0}, m_Force{0}, m_Torque{0};
    bool m_IsAsleep = false;
    // In the world, before and after the last step.
    Pose m_Before, m_Now;
    // The local pose that the body last gave its object. Any other is a move from outside.
    std::optional<Pose> m_Shown;

    // Counts the bodies made and destroyed.
    static inline std::uint64_t s_Changes = 0;
};

namespace Physics {

inline constexpr Vec3 Gravity{0, -9.81f, 0};

struct Hit {
    Collider* collider = nullptr;
    Vec3 point{0};
};

// Casts see the objects where they are now. Hits come nearest first.
std::vector<Hit> LineCast(const Vec3& from, const Vec3& to, LayerMask layers);
// The same for a line of the XY plane, at any depth.
std::vector<Hit> LineCast2D(Vec2 from, Vec2 to, LayerMask layers);
// The nearest collider that covers the point of the XY plane, at any depth.
std::optional<Hit> PointCast2D(Vec2 point, LayerMask layers);

// For the Engine: one fixed step, then the trigger entries.
void Step();
// For the Engine: after the fixed steps of a frame, puts the objects between their last two places.
void Smooth();

}  // namespace Physics
}  // namespace loam
