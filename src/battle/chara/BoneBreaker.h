// Breaks a figure up for good: every animator on and below its object stops, and each bone becomes a free body that
// is thrown away from a centre.
#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace loam {

class BoneBreaker : public Component {
public:
    static constexpr float PhysBreakTorqueDefault = 20, DefaultMass = 1;

    Object* rootBone() const { return m_RootBone; }
    // These and all below them stay on their parents.
    const std::vector<Handle<Object>>& holdBones() const { return m_HoldBones; }

    // In 2D `gravityScale` scales the pieces' gravity; in 3D it flattens their throw.
    void DoneBreak(const Vec3& posCenter, float speed, float gravityScale, bool use2D = true);
    void DoneBreak(const Vec3& posCenter) { DoneBreak(posCenter, m_BreakPiecesSpeed, m_GravityBaseScale); }
    void DoneBreak3D(const Vec3& posCenter) { DoneBreak(posCenter, m_BreakPiecesSpeed, m_GravityBaseScale, false); }

    LOAM_FIELDS(Component, m_RootBone, m_HoldBones, m_BreakTorque, m_Mass, m_BreakPiecesSpeed, m_GravityBaseScale)

private:
    Handle<Object> m_RootBone;
    std::vector<Handle<Object>> m_HoldBones;
    float m_BreakTorque = PhysBreakTorqueDefault, m_Mass = DefaultMass;
    float m_BreakPiecesSpeed = 10, m_GravityBaseScale = 5;
};

}  // namespace loam
