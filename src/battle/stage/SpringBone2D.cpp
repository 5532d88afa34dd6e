#include "battle/stage/SpringBone2D.h"

namespace loam {

LOAM_REGISTER(SpringBone2D);

void SpringBone2D::Started() {
    for (Object* root : m_RootBones)
        if (root) InitializeRecursive(*root, -1);
    m_PrevDeltaTime = DeltaTime();
    m_PosPrev = GetObject().Position();
}

void SpringBone2D::InitializeRecursive(Object& transform, int parent) {
    const int index = static_cast<int>(m_Bones.size());
    m_Bones.push_back({&transform, parent, transform.LocalPosition(), transform.Position(), transform.Position(),
                       transform.LocalRotation(), transform.LocalRotation()});
    for (const auto& child : transform.Children())
        if (child->IsActive()) InitializeRecursive(*child, index);
}

void SpringBone2D::LateTick() {
    const float deltaTime = DeltaTime();
    // The springs pull toward the pose that the animation gives. Clips write only what they track, so the last step's
    // turns are taken back unless a clip has set the bone since.
    for (RefBone& bone : m_Bones) {
        if (!bone.transform) continue;
        if (bone.transform->LocalRotation() != bone.turned) bone.posed = bone.transform->LocalRotation();
        bone.transform->SetLocalRotation(bone.posed);
        bone.turned = bone.transform->LocalRotation();
    }

    const float leftward = glm::sign(m_PosPrev.x - GetObject().Position().x);
    const float extra = (GetObject().LocalScale().x > 0 ? leftward : -leftward) * m_DeltaDamping;
    for (RefBone& bone : m_Bones)
        if (bone.transform) UpdatePosition(bone, m_Damp + extra, deltaTime);
    m_PrevDeltaTime = deltaTime;
    m_PosPrev = GetObject().Position();
}

void SpringBone2D::UpdatePosition(RefBone& bone, float damp, float deltaTime) {
    const Vec3 moved = bone.position - std::exchange(bone.prevPosition, bone.position);
    if (bone.parent < 0) {
        bone.position = bone.transform->Position();
        return;
    }
    RefBone& parent = m_Bones[static_cast<size_t>(bone.parent)];
    if (!parent.transform) return;
    Object& joint = *parent.transform;

    const Vec3 target = joint.TransformPoint(bone.defLocalPosition), rest = target - joint.Position();
    // After a frame of zero time the bones stand still, and there is no speed to keep.
    const Vec3 velocity = m_PrevDeltaTime > 0 ? moved / m_PrevDeltaTime : Vec3(0);
    const Vec3 pull = (target - bone.position) * m_Spring - Vec3(0, m_Gravity, 0);
    const Vec3 swung = bone.position + damp * (velocity + pull * deltaTime) * deltaTime;
    // The length is measured anew, since a window that pops open scales the face in it.
    const Vec3 arm = Normalized(swung - parent.position) * glm::length(rest);
    bone.position = parent.position + arm;

    const float cross = rest.x * arm.y - rest.y * arm.x, dot = glm::dot(Vec2(rest), Vec2(arm));
    if (cross == 0 && dot >= 0) return;
    joint.SetRotation(AboutZ(glm::degrees(std::atan2(cross, dot))) * joint.Rotation());
    parent.turned = joint.LocalRotation();
}

void SpringBone2D::ClearPositions() {
    for (RefBone& bone : m_Bones) {
        if (!bone.transform) continue;
        bone.transform->SetLocalPosition(bone.defLocalPosition);
        bone.prevPosition = bone.position = bone.transform->Position();
    }
}

}  // namespace loam
