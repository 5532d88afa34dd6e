// Keyframe clips, read on first use from "Clips/<set>" (docs/art.md describes the format) and valid until the Engine
// ends. A faulty file throws ContentError with file and line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/tween/Ease.h"

namespace loam {

struct AnimationClip {
    // Spelt as in the files.
    enum class Property { x, y, angle, scaleX, scaleY, scale, alpha };

    struct Key {
        float time = 0, value = 0;
        Ease ease = Ease::InOutSine;
    };

    struct Track {
        std::string node;
        Property property = Property::x;
        std::vector<Key> keys;
    };

    struct Cue {
        float time = 0;
        std::string call;
        int value = 0;
    };

    // "<set>/<state>"; null when there is none.
    static const AnimationClip* Find(std::string_view name);
    // Of a track's keys, which are not empty. It holds the first and the last value outside them.
    static float ValueAt(std::span<const Key> keys, float seconds);

    std::string name;
    float length = 0;
    bool isLoop = false;
    std::vector<Track> tracks;
    // By time.
    std::vector<Cue> events;
};

struct ClipSet {
    // Null when there is none.
    static const ClipSet* Find(std::string_view name);

    NameMap<AnimationClip> states;
};

}  // namespace loam
