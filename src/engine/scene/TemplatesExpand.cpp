/*
 * Reduces an XML tree with templates, parameters and edits to plain objects and components. Expand
 * fills in the outer file's own defaults, then ExpandObject copies each used template, applies the
 * user's parameters, expands the copy in turn and has Merge lay the user's changes over it. Merge
 * calls ExpandObject for nested objects, so the two recurse into each other. Parsed files are
 * shared for the run, and changes are made to copies only.
 */
#include <fmt/core.h>

#include "engine/core/PerRun.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"

namespace loam::Templates {
namespace {

constexpr std::string_view ParameterPrefix = "p.";
constexpr int DeepestUse = 32;

// Files as parsed, before parameters or changes, so that each use can start from the same content.
struct Sources {
    NameMap<DataNode> parsed;
};

bool IsParameter(const DataNode::Attribute& attribute) {
    return attribute.name.starts_with(ParameterPrefix);
}

void Substitute(DataNode& node, const std::string& placeholder, const std::string& value) {
    for (auto& attribute : node.attributes)
        attribute.value = ReplaceAll(std::move(attribute.value), placeholder, value);
    for (DataNode& child : node.children) Substitute(child, placeholder, value);
}

// Fills in the parameters that a file's root declares, with the user's values or else their defaults.
void ApplyParameters(DataNode& root, const DataNode* user) {
    // Walks a copy, because Substitute and Set alter the root's attributes. A declared "p.title"
    // fills "${title}" throughout the tree. An inserted value may hold the placeholder of a
    // parameter declared later, which is then filled in its turn.
    for (const auto& declared : std::vector(root.attributes)) {
        if (!IsParameter(declared)) continue;
        const DataNode::Attribute* given = user ? user->Find(declared.name) : nullptr;
        Substitute(root, "${" + declared.name.substr(ParameterPrefix.size()) + "}", (given ? *given : declared).value);
        // Keeping the given value on the root passes it on when that root itself uses a template
        // with a parameter of the same name.
        if (given) root.Set(*given);
    }
}

// The shallowest object of that name or path below a node, as its parent and its place there.
std::pair<DataNode*, size_t> FindObject(DataNode& node, std::string_view path) {
    // For "a/b" this finds an "a", then looks for "b" at any depth below it, and tries the next
    // "a" if there is none. The result holds only until the children's vectors change, and its
    // parent is null when nothing matches.
    const size_t slash = path.find('/');
    std::vector<DataNode*> queue{&node};
    for (size_t next = 0; next < queue.size(); ++next) {
        DataNode& parent = *queue[next];
        for (size_t i = 0; i < parent.children.size(); ++i) {
            DataNode& child = parent.children[i];
            if (child.tag != "Object") continue;
            queue.push_back(&child);
            if (child.Get("name") != path.substr(0, slash)) continue;
            if (slash == path.npos) return {&parent, i};
            if (const auto found = FindObject(child, path.substr(slash + 1)); found.first) return found;
        }
    }
    return {};
}

// Changes the component of that type, or of the type it replaces, that the object had from its template.
void MergeComponent(DataNode& object, size_t inheritedCount, DataNode component) {
    const std::string replaced(component.Get("replaces"));
    component.Erase("replaces");
    // Only inherited children are searched, so components added by the same set of changes are not
    // merged into one another.
    const auto end = object.children.begin() + std::min(inheritedCount, object.children.size());
    const auto old =
        std::ranges::find(object.children.begin(), end, replaced.empty() ? component.tag : replaced, &DataNode::tag);
    if (old == end) {
        if (!replaced.empty()) component.place.Fail(fmt::format("there is no {} to replace", replaced));
        object.children.push_back(std::move(component));
        return;
    }
    // Attributes that the change doesn't mention keep their inherited values, even under a new
    // type, while children, if given, replace the old ones as a whole.
    old->tag = component.tag;
    for (auto& attribute : component.attributes) old->Set(std::move(attribute));
    if (!component.children.empty()) old->children = std::move(component.children);
}

DataNode ExpandObject(DataNode node, bool isFileRoot, int depth);

void Merge(DataNode& object, DataNode changes, int depth) {
    for (auto& attribute : changes.attributes)
        if (attribute.name != "use" && !IsParameter(attribute)) object.Set(std::move(attribute));

    // Children beyond this count come from the changes themselves. An object without a template
    // starts at 0, so its components are simply appended.
    size_t inheritedCount = object.children.size();
    for (DataNode& child : changes.children) {
        if (child.tag == "Object") {
            object.children.push_back(ExpandObject(std::move(child), false, depth));
        } else if (child.tag == "Edit" || child.tag == "Remove") {
            // Changes apply in order, so an edit can reach an object added earlier in the same
            // list.
            const auto [parent, index] = FindObject(object, child.Get("node"));
            if (!parent) child.place.Fail(fmt::format("there is no node \"{}\"", child.Get("node")));
            // It only addresses the target, and the merge below would otherwise copy it onto the
            // object.
            child.Erase("node");
            if (child.tag == "Edit") {
                Merge(parent->children[index], std::move(child), depth);
            } else {
                parent->children.erase(parent->children.begin() + index);
                // Keeps the boundary in place: of 3 inherited children, removing one leaves 2, and
                // without this an added component would count as inherited.
                if (parent == &object && index < inheritedCount) --inheritedCount;
            }
        } else {
            MergeComponent(object, inheritedCount, std::move(child));
        }
    }
}

DataNode ExpandObject(DataNode node, bool isFileRoot, int depth) {
    if (node.tag != "Object") node.place.Fail("expected <Object>");
    DataNode object{.tag = node.tag, .place = node.place};

    if (const std::string used(node.Get("use")); !used.empty()) {
        if (!Resources::Exists(used)) node.place.Fail(fmt::format("there is no template \"{}\"", used));
        // Depth grows by one with each template used inside another, not with nested objects, so a
        // cycle ends here once depth reaches 33.
        if (depth > DeepestUse) node.place.Fail(fmt::format("the template \"{}\" uses itself", used));
        auto& parsed = PerRun<Sources>().parsed;
        if (!parsed.contains(used)) parsed[used] = DataNode::Load(used);
        object = parsed[used];
        // On a file's root a parameter may be the file's own; anywhere else it must be the template's.
        for (const auto& attribute : node.attributes)
            if (!isFileRoot && IsParameter(attribute) && !object.Find(attribute.name))
                attribute.place.Fail(fmt::format("\"{}\" has no parameter \"{}\"", used, attribute.name));
        // Parameters go in before the expansion, so that they can also decide the template's own
        // `use` values and edits.
        ApplyParameters(object, &node);
        object = ExpandObject(std::move(object), true, depth + 1);
    }
    // Applied last, so that the user's attributes win over the template's.
    Merge(object, std::move(node), depth);
    return object;
}

}  // namespace

DataNode Expand(DataNode root) {
    // Nobody uses the outermost file, so its parameters take their defaults.
    ApplyParameters(root, nullptr);
    return ExpandObject(std::move(root), true, 0);
}

}  // namespace loam::Templates
