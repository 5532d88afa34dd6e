/*
 * Builds trees of objects and components from XML resources. Build expands the nodes, creates the
 * objects and components in one pass, and reads the components' members in a second. Find builds
 * each template once per run and hands out the shared tree afterwards. When a build throws, the
 * partial tree is destroyed and its cache entry removed before the error goes on.
 */
#include "engine/scene/Templates.h"

#include <fmt/core.h>

#include "engine/core/PerRun.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace loam::Templates {
namespace {

// "top-left" to "bottom-right", with "stretch" for the whole span, or the numbers themselves.
struct Anchor {
    // The numbers are min x, min y, max x, max y, with y growing upwards: "stretch-top" gives (0,
    // 1) to (1, 1), the whole top edge.
    static Anchor Parse(std::string_view text) {
        static const NameMap<Vec4> named = {
            {"center", {.5, .5, .5, .5}},   {"left", {0, .5, 0, .5}},         {"right", {1, .5, 1, .5}},
            {"top", {.5, 1, .5, 1}},        {"bottom", {.5, 0, .5, 0}},       {"top-left", {0, 1, 0, 1}},
            {"top-right", {1, 1, 1, 1}},    {"bottom-left", {0, 0, 0, 0}},    {"bottom-right", {1, 0, 1, 0}},
            {"stretch", {0, 0, 1, 1}},      {"stretch-x", {0, .5, 1, .5}},    {"stretch-y", {.5, 0, .5, 1}},
            {"stretch-top", {0, 1, 1, 1}},  {"stretch-bottom", {0, 0, 1, 0}}, {"stretch-left", {0, 0, 0, 1}},
            {"stretch-right", {1, 0, 1, 1}}};
        Vec4 corners;
        if (const auto found = named.find(text); found != named.end())
            corners = found->second;
        else
            ParseValue(text, corners);
        return {{corners.x, corners.y}, {corners.z, corners.w}};
    }

    Vec2 min{0.5f}, max{0.5f};
};

// One number for all axes, or two or three.
struct Scale {
    static Scale Parse(std::string_view text) {
        Scale scale;
        const size_t count = Split(text).size();
        if (count == 1) {
            ParseValue(text, scale.value.x);
            scale.value = Vec3(scale.value.x);
        } else {
            ParseValue(text, scale.value);
            // Two numbers scale x and y only, so z is set to 1 whatever the parsing left there.
            if (count == 2) scale.value.z = 1;
        }
        return scale;
    }

    Vec3 value{1};
};

// The initial values stand in for attributes that are left out, except that ApplyAttributes
// derives the defaults of layer, anchor and pivot from the parent or from other attributes.
struct ObjectAttributes {
    std::string name, tag;
    Layer layer;
    bool active = true;
    Vec3 pos{0}, euler{0};
    float angle = 0;
    Scale scale;
    Anchor anchor;
    Vec2 pivot{0.5f}, size{0};
    // Left, top, right and bottom distance from the parent's edges.
    Vec4 inset{0};

    LOAM_RECORD_FIELDS(name, tag, layer, active, pos, euler, angle, scale, anchor, pivot, size, inset)
};

void ApplyAttributes(const DataNode& node, Object& object) {
    ObjectAttributes read;
    // Must come before the read, so that a layer of the node's own wins over the inherited one.
    if (object.Parent()) read.layer = object.Parent()->GetLayer();
    FieldsOf(read).Read({node.tag, node.place, node.attributes}, nullptr);

    // An inset alone implies stretching over the whole parent. The pivot default below depends on
    // the final anchor: "top-left" gives (0, 1), which puts the object's own corner on the
    // parent's.
    if (node.Find("inset") && !node.Find("anchor")) read.anchor = {Vec2(0), Vec2(1)};
    if (!node.Find("pivot")) read.pivot = (read.anchor.min + read.anchor.max) * 0.5f;
    const Vec2 low(read.inset.x, read.inset.w), high(read.inset.z, read.inset.y);

    object.SetName(read.name);
    object.SetTag(read.tag);
    object.SetLayer(read.layer);
    object.SetActive(read.active);
    // Only z matters here. SetAnchoredPosition sets x and y at the end and keeps this z.
    object.SetLocalPosition({0, 0, read.pos.z});
    object.SetLocalRotation(FromEuler(read.euler + Vec3(0, 0, read.angle)));
    object.SetLocalScale(read.scale.value);
    object.SetAnchors(read.anchor.min, read.anchor.max);
    object.SetPivot(read.pivot);
    // In a parent 200 wide, stretched with insets of 10 left and 30 right, the delta is -40 and
    // the width 160. With pivot 0.5 the offset is 5 - 15 = -10, so the object spans 10 to 170.
    object.SetSizeDelta(read.size - low - high);
    object.SetAnchoredPosition(Vec2(read.pos) + low * (1.f - read.pivot) - high * read.pivot);
}

using Unread = std::vector<std::pair<const DataNode*, Component*>>;

// Attributes are applied before the children are built, because a child takes its default layer
// from its parent. The list keeps pointers into the node tree, which must stay unchanged until the
// members have been read.
void BuildTree(const DataNode& node, Object& object, Unread& unread) {
    ApplyAttributes(node, object);
    for (const DataNode& child : node.children) {
        if (child.tag == "Object")
            BuildTree(child, Object::Create("", &object), unread);
        else if (const ComponentFactory factory = FindComponentFactory(child.tag))
            unread.emplace_back(&child, &object.Add(factory));
        else
            child.place.Fail(fmt::format("there is no component \"{}\"", child.tag));
    }
}

struct Cache {
    // A null entry is a template that is being read.
    NameMap<Handle<Object>> templates;
};

}  // namespace

Object* Find(std::string_view name) {
    auto& templates = PerRun<Cache>().templates;
    if (const auto found = templates.find(name); found != templates.end()) {
        if (!found->second) throw ContentError(fmt::format("the template \"{}\" refers to itself", name));
        return found->second;
    }
    if (!Resources::Exists(name)) return nullptr;
    // The null entry goes in before the build, so that a request for the same name during it is
    // caught as a self-reference.
    const auto entry = templates.emplace(name, nullptr).first;
    try {
        return entry->second = &Build(name);
    } catch (...) {
        // Left in place, the null entry would make the next Find report a self-reference instead
        // of trying again.
        templates.erase(entry);
        throw;
    }
}

Object& Build(std::string_view name) {
    Object& root = Build(DataNode::Load(name));
    // "UI/Button" becomes "Button". Without a slash, npos + 1 wraps to 0 and the whole name is
    // used.
    if (root.Name().empty()) root.SetName(std::string(name.substr(name.rfind('/') + 1)));
    return root;
}

Object& Build(DataNode root) {
    // Expanding before the root is added means that a fault found here leaves nothing to clean up.
    root = Expand(std::move(root));
    Object& object = World::Current().AddRoot("");
    try {
        // Members are read once the whole tree stands, so that they can refer to any part of it.
        Unread unread;
        BuildTree(root, object, unread);
        for (const auto& [node, component] : unread) FieldsOf(*component).Read(*node, &component->GetObject());
    } catch (...) {
        // The world already owns the partial tree, so it has to be destroyed explicitly.
        object.Destroy();
        throw;
    }
    return object;
}

}  // namespace loam::Templates
