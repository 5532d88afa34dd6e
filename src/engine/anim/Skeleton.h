// The objects that an Animator moves, with their rest pose.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Object.h"

namespace loam {

class Renderer;

class Skeleton {
public:
    // A track's keys and property, with the bone that it moves. The keys are held as a span, which spares a trip
    // to the track in every frame.
    struct Channel {
        std::span<const AnimationClip::Key> keys;
        AnimationClip::Property property;
        size_t bone;
    };

    // Finds the clip's nodes below the root, and takes the rest pose of those that are new.
    std::vector<Channel> Bind(const AnimationClip& clip, const Object& root);
    // Remembers the pose now shown as the one to blend from.
    void BeginBlend();
    // Shows the channels' values at a time, mixed with the remembered pose while the weight is below 1.
    void Show(const std::vector<Channel>& channels, float seconds, float weight);

private:
    // Relative to rest.
    struct Pose {
        void Add(AnimationClip::Property property, float value);
        bool operator==(const Pose&) const = default;

        Vec2 offset{0};
        float angle = 0;
        Vec2 scale{1};
        float alpha = 1;
    };

    struct Bone {
        explicit Bone(Object& source);
        // Only while the bone is known to live.
        void Write();

        Handle<Object> object;
        // The same, for use while the handle is known to hold, and its renderer, which lives as long.
        Object* target;
        Renderer* targetRenderer;
        Vec3 restPosition, restScale;
        Quat restRotation;
        // The opacity that an alpha of 1 stands for.
        float fullAlpha = 1;
        Pose rest, blendFrom, wanted, shown;
    };

    // Whether all bones still live below the root. Asking each handle is a trip to memory, so the answer is kept
    // until something comes, goes or moves in the root's tree.
    bool AreBonesBelowRoot();

    const Object* m_Root = nullptr;
    std::vector<Bone> m_Bones;
    std::optional<std::uint32_t> m_BonesCheckedAt;
};

}  // namespace loam
