// Lets chains of bones trail behind their owner. After each frame's animation every bone's end moves as a damped
// spring, and its parent turns about Z to point at it. The chains are read once, at the start. Lengths and gravity are
// in world units, which are pixels below a canvas. A frame of zero time moves no bone by its spring: the chains keep
// their length behind an owner that moves meanwhile, and lose the speed that they had.
#pragma once

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace loam {

class SpringBone2D : public Component {
public:
    void SetSpring(float spring) { m_Spring = spring; }
    // The share of the velocity that a step keeps.
    void SetDamp(float damp) { m_Damp = damp; }
    void SetGravity(float gravity) { m_Gravity = gravity; }

    // Takes all motion out of the bones where they now stand.
    void ClearPositions();

    LOAM_FIELDS(Component, m_Spring, m_Damp, m_Gravity, m_DeltaDamping, m_IsUnscaledTime, m_RootBones, m_Colliders)

private:
    struct RefBone {
        Handle<Object> transform;
        // An index into the bones; negative for a root.
        int parent = -1;
        Vec3 defLocalPosition{0}, prevPosition{0}, position{0};
        // The local rotation before and after the last step turned it.
        Quat posed, turned;
    };

    void Started() override;
    void LateTick() override;

    float DeltaTime() const { return Time::Delta(m_IsUnscaledTime ? Clock::Unscaled : Clock::Scaled); }
    void InitializeRecursive(Object& transform, int parent);
    void UpdatePosition(RefBone& bone, float damp, float deltaTime);

    float m_Spring = 100, m_Damp = 0.85f, m_Gravity = 9.8f;
    // Added to the damp while the owner moves the way it faces, and taken from it while it backs away.
    float m_DeltaDamping = 0;
    bool m_IsUnscaledTime = false;
    std::vector<Handle<Object>> m_RootBones;
    // Kept with the bones, which do not collide.
    std::vector<Handle<Collider>> m_Colliders;

    // Parents come before their children.
    std::vector<RefBone> m_Bones;
    float m_PrevDeltaTime = 0;
    Vec3 m_PosPrev{0};
};

}  // namespace loam
