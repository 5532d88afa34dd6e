/*
 * Turns a posed skeleton into loose physics pieces: with the animators off, each bone outside the
 * held subtrees gets a rigid body, a random spin and a push outward.
 */
#include "battle/chara/BoneBreaker.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "framework/util/XORandom.h"

namespace loam {

LOAM_REGISTER(BoneBreaker);

void BoneBreaker::DoneBreak(const Vec3& posCenter, float speed, float gravityScale, bool use2D) {
    if (!m_RootBone) return;
    for (Animator* animator : GetObject().GetAllInChildren<Animator>()) animator->SetEnabled(false);

    // Only the 3D throw uses this. A scale of 5 cuts the vertical part to a fifth and the depth to
    // a hundredth; normalizing afterwards keeps the strength, so the pieces fly mostly sideways.
    const Vec3 flattening(1, gravityScale > 0 ? 1 / gravityScale : 1, 0.01f);
    for (Object* bone : m_RootBone->Tree()) {
        if (std::ranges::any_of(m_HoldBones, [bone](const Object* held) { return held && bone->IsWithin(*held); }))
            continue;
        RigidBody& body = bone->Get<RigidBody>() ? *bone->Get<RigidBody>() : bone->Add<RigidBody>();
        body.SetMass(m_Mass);
        body.SetUseGravity(true);
        body.SetGravityScale(use2D ? gravityScale : 1);
        body.SetPlanar(use2D);
        body.SetFreezeRotation(false);
        body.AddTorque({0, 0, XORandom::RandRange(-1.f, 1.f) * speed * m_BreakTorque});
        const Vec3 away = bone->Position() - posCenter;
        body.AddImpulse(Normalized(use2D ? away : away * flattening) * speed * XORandom::RandRange(0.5f, 1.5f));
    }
}

}  // namespace loam
