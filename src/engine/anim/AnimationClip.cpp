/*
 * Turns clip files into keyframe data and samples it. AnimationClip::Find splits a name into set
 * and state and asks ClipSet::Find, which parses the whole set on first use and keeps it for the
 * run. ReadClip and ReadTrack check order and range while loading, and ValueAt relies on that
 * order without checking it again.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/core.h>

#include "engine/core/PerRun.h"
#include "engine/resources/DataNode.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"

namespace loam {
namespace {

// Adds parsing but no fields to Key, so ReadTrack can copy the keys into a plain Key list without
// loss. "0.5:2" gives time 0.5 and value 2 with the default ease; a third piece names another
// ease.
struct KeyText : AnimationClip::Key {
    static KeyText Parse(std::string_view text) {
        const auto pieces = Split(text, ":");
        if (pieces.size() != 2 && pieces.size() != 3) detail::FailUnknown("key", text);
        KeyText key;
        ParseValue(pieces[0], key.time);
        ParseValue(pieces[1], key.value);
        if (pieces.size() == 3) detail::Codec<Ease>::Parse(key.ease, pieces[2], nullptr);
        return key;
    }
};

// Reads the listed attributes of an element, and refuses any other and the lack of one of the first `required`.
template <class... T>
void ReadAttributes(DataNode element, const char* names, size_t required, T&... values) {
    const auto listed = Split(names, ", ");
    for (size_t i = 0; i < required; ++i)
        if (element.Get(listed[i]).empty()) element.place.Fail(fmt::format("\"{}\" is missing", listed[i]));
    // The element is a copy, so dropping its children leaves just the attributes to read here,
    // while ReadClip can still walk the children of its own element.
    element.children.clear();
    FieldList fields;
    fields.Add(names, values...);
    fields.Read(element, nullptr);
}

AnimationClip::Track ReadTrack(const DataNode& element, float length) {
    AnimationClip::Track track;
    std::vector<KeyText> keys;
    ReadAttributes(element, "node, property, keys", 3, track.node, track.property, keys);
    track.keys.assign(keys.begin(), keys.end());
    // Equal times pass the sort check, which lets a track jump from one value to another at a
    // single moment.
    if (keys.empty() || !std::ranges::is_sorted(keys, {}, &KeyText::time) || keys[0].time < 0 ||
        keys.back().time > length)
        element.place.Fail("the keys must be in order and within the clip");
    return track;
}

AnimationClip ReadClip(const DataNode& element) {
    if (element.tag != "clip") element.place.Fail(fmt::format("<{}> is not a clip", element.tag));
    AnimationClip clip;
    ReadAttributes(element, "name, length, loop", 2, clip.name, clip.length, clip.isLoop);
    // Written as a negation so that a length that is not a number fails too.
    if (!(clip.length > 0)) element.place.Fail("the length must be above 0");
    for (const DataNode& child : element.children) {
        if (child.tag == "track") {
            clip.tracks.push_back(ReadTrack(child, clip.length));
        } else if (child.tag == "event") {
            AnimationClip::Cue& event = clip.events.emplace_back();
            ReadAttributes(child, "time, call, value", 1, event.time, event.call, event.value);
            if (event.time < 0 || event.time > clip.length) child.place.Fail("the event lies outside the clip");
        } else {
            child.place.Fail(fmt::format("a clip cannot hold <{}>", child.tag));
        }
    }
    // Events may stand in any order in the file; those with equal times keep their file order.
    std::ranges::stable_sort(clip.events, {}, &AnimationClip::Cue::time);
    return clip;
}

struct LoadedSets {
    NameMap<ClipSet> sets;
};

}  // namespace

float AnimationClip::ValueAt(std::span<const Key> keys, float seconds) {
    // Finds the first key strictly later than the moment, so of several keys at one time the last
    // one wins, and the division below never has a zero span.
    const auto next = std::ranges::find_if(keys, [&](const Key& key) { return key.time > seconds; });
    if (next == keys.begin()) return next->value;
    const Key& last = next[-1];
    if (next == keys.end()) return last.value;
    // The ease of the later key shapes the stretch that leads to it. Between keys 1:10 and 3:20,
    // second 1.5 is a quarter of the way; an ease that returns 0.25 there gives 12.5.
    return Lerp(last.value, next->value, Evaluate(next->ease, (seconds - last.time) / (next->time - last.time)));
}

const AnimationClip* AnimationClip::Find(std::string_view name) {
    // Splits at the last slash, so a set name may hold slashes itself: "a/b/idle" is state "idle"
    // of set "a/b".
    const size_t slash = name.rfind('/');
    const ClipSet* set = slash == std::string_view::npos ? nullptr : ClipSet::Find(name.substr(0, slash));
    if (!set) return nullptr;
    const auto found = set->states.find(name.substr(slash + 1));
    return found == set->states.end() ? nullptr : &found->second;
}

const ClipSet* ClipSet::Find(std::string_view name) {
    auto& sets = PerRun<LoadedSets>().sets;
    if (const auto found = sets.find(name); found != sets.end()) return &found->second;
    const std::string resource = fmt::format("Clips/{}", name);
    if (!Resources::Exists(resource)) return nullptr;

    ClipSet set;
    const DataNode root = DataNode::Load(resource);
    for (const DataNode& element : root.children) {
        AnimationClip clip = ReadClip(element);
        // The short name is kept as the key before the clip's own name gets the set in front.
        const std::string state = clip.name;
        clip.name = fmt::format("{}/{}", name, state);
        if (!set.states.emplace(state, std::move(clip)).second)
            element.place.Fail(fmt::format("\"{}\" is given twice", state));
    }
    // Stored only once every clip has been read, so a faulty file that throws leaves no
    // half-filled set behind.
    return &sets.emplace(name, std::move(set)).first->second;
}

}  // namespace loam
