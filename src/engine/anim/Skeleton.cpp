/*
 * Turns clip tracks into changes of local transform and opacity, relative to a rest pose. Bind
 * gives each object that a track names one bone, shared by all clips, and channels refer to bones
 * by index, so bones are never removed or reordered. Show builds each bone's wanted pose from
 * rest, mixes in what BeginBlend saved, and lets Write apply the parts that differ from the pose
 * last shown.
 */
#include "engine/anim/Skeleton.h"

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"

namespace loam {
namespace {

// The root's descendants, shallowest first, without what lies below another animator.
std::vector<Object*> NodesBelow(const Object& root) {
    std::vector<Object*> nodes;
    const auto addChildren = [&](const Object& parent) {
        for (const auto& child : parent.Children()) nodes.push_back(child.get());
    };
    addChildren(root);
    // Goes by index because the list grows during the walk. An object with its own animator is
    // listed, but its children are not.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i]->Get<Animator>()) addChildren(*nodes[i]);
    return nodes;
}

}  // namespace

void Skeleton::Pose::Add(AnimationClip::Property property, float value) {
    using Property = AnimationClip::Property;
    // Channels on one bone combine: a scale of 2 and a scaleX of 1.5 give 3 by 2. Alpha replaces
    // instead, so a track can show a bone whose rest alpha is 0.
    switch (property) {
        case Property::x: offset.x += value; break;
        case Property::y: offset.y += value; break;
        case Property::angle: angle += value; break;
        case Property::scaleX: scale.x *= value; break;
        case Property::scaleY: scale.y *= value; break;
        case Property::scale: scale *= value; break;
        case Property::alpha: alpha = value; break;
    }
}

Skeleton::Bone::Bone(Object& source)
    : object(&source),
      target(&source),
      targetRenderer(source.Get<Renderer>()),
      restPosition(source.LocalPosition()),
      restScale(source.LocalScale()),
      restRotation(source.LocalRotation()) {
    // An object that starts out invisible keeps a full alpha of 1, so that a track can fade it in;
    // a full alpha of 0 would cancel every value.
    if (targetRenderer && targetRenderer->GetColor().a == 0)
        rest.alpha = 0;
    else if (targetRenderer)
        fullAlpha = targetRenderer->GetColor().a;
    blendFrom = shown = rest;
}

void Skeleton::Bone::Write() {
    if (wanted == shown) return;
    // Each value is worked out from rest, not from the object's present one, so nothing adds up
    // over frames.
    if (wanted.offset != shown.offset) target->SetLocalPosition(restPosition + Vec3(wanted.offset, 0));
    if (wanted.angle != shown.angle) target->SetLocalRotation(restRotation * AboutZ(wanted.angle));
    if (wanted.scale != shown.scale) target->SetLocalScale(restScale * Vec3(wanted.scale, 1));
    if (wanted.alpha != shown.alpha && targetRenderer) targetRenderer->SetAlpha(Clamp01(fullAlpha * wanted.alpha));
    shown = wanted;
}

bool Skeleton::AreBonesBelowRoot() {
    // Whatever leaves the tree, also by being destroyed, changes the root's drawing version.
    if (!m_Root || m_Root->IsBeingDestroyed()) return false;
    if (m_BonesCheckedAt == m_Root->DrawingVersion()) return true;
    // Cleared first, so that a failed check is made again next time.
    m_BonesCheckedAt.reset();
    for (const Bone& bone : m_Bones)
        if (!bone.object || !bone.object->IsWithin(*m_Root)) return false;
    m_BonesCheckedAt = m_Root->DrawingVersion();
    return true;
}

std::vector<Skeleton::Channel> Skeleton::Bind(const AnimationClip& clip, const Object& root) {
    m_Root = &root;
    m_BonesCheckedAt.reset();
    const std::vector<Object*> nodes = NodesBelow(root);
    std::vector<Channel> channels;
    for (const AnimationClip::Track& track : clip.tracks) {
        const auto node = std::ranges::find(nodes, track.node, &Object::Name);
        if (node == nodes.end()) continue;
        const size_t bone =
            std::ranges::find(m_Bones, *node, [](const Bone& each) { return each.object.Get(); }) - m_Bones.begin();
        // A known bone keeps its first rest pose, since its object may be in the middle of a clip
        // by now.
        if (bone == m_Bones.size()) m_Bones.emplace_back(**node);
        channels.push_back({track.keys, track.property, bone});
    }
    return channels;
}

void Skeleton::BeginBlend() {
    for (Bone& bone : m_Bones) {
        // Taken from what is shown, so a fade that interrupts another starts from the mix. An
        // angle of 730 becomes 10, and 350 becomes -10.
        bone.blendFrom = bone.shown;
        // Whole turns that a clip has made are not unwound.
        bone.blendFrom.angle = std::remainder(bone.shown.angle, 360.f);
    }
}

void Skeleton::Show(const std::vector<Channel>& channels, float seconds, float weight) {
    const bool isKnownAlive = AreBonesBelowRoot();
    // Bones that the present channels do not move thereby go back to rest.
    for (Bone& bone : m_Bones) bone.wanted = bone.rest;
    for (const auto& [keys, property, bone] : channels)
        m_Bones[bone].wanted.Add(property, AnimationClip::ValueAt(keys, seconds));
    for (Bone& bone : m_Bones) {
        if (weight < 1) {
            const Pose &from = bone.blendFrom, &to = bone.wanted;
            bone.wanted = {Lerp(from.offset, to.offset, weight), Lerp(from.angle, to.angle, weight),
                           Lerp(from.scale, to.scale, weight), Lerp(from.alpha, to.alpha, weight)};
        }
        // Many bones keep still, and are passed over before anything else is asked of them.
        if (isKnownAlive || (bone.wanted != bone.shown && bone.object)) bone.Write();
    }
}

}  // namespace loam
