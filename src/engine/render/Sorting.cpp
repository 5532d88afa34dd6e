#include "engine/render/Sorting.h"

#include <unordered_map>

#include "engine/core/PerRun.h"
#include "engine/ui/Canvas.h"

namespace loam {
namespace {

enum class Role { None, Renderer, Group, Canvas };

// Remembers each component type's role, since casting every component in every frame is too slow. A tree holds
// long runs of one type, such as bones, so the last type asked about is kept at hand.
class Roles {
public:
    Role Of(const Component& component) {
        const std::type_info* type = &typeid(component);
        if (type == m_LastType) return m_LastRole;
        const auto [entry, isNew] = m_ByType.try_emplace(type, Role::None);
        if (isNew) {
            if (dynamic_cast<const Renderer*>(&component)) entry->second = Role::Renderer;
            if (dynamic_cast<const SortingGroup*>(&component)) entry->second = Role::Group;
            if (dynamic_cast<const Canvas*>(&component)) entry->second = Role::Canvas;
        }
        m_LastType = type;
        return m_LastRole = entry->second;
    }

private:
    std::unordered_map<const std::type_info*, Role> m_ByType;
    const std::type_info* m_LastType = nullptr;
    Role m_LastRole = Role::None;
};

// The member lists of the groups being drawn, one for each depth of nesting, kept for their memory.
struct GroupLists {
    std::vector<std::vector<Drawable>> lists;
    size_t depth = 0;
};

}  // namespace

LOAM_REGISTER(SortingGroup);

void Drawable::Draw(DrawList& list) const {
    Guarded([&] { renderer ? renderer->Draw(list) : group->Draw(list); });
}

void GatherDrawables(const Object& root, std::vector<Drawable>& drawables, const SortingGroup* within) {
    if (!root.IsActive()) return;
    const size_t before = drawables.size();
    Roles& roles = PerRun<Roles>();
    for (const auto& component : root.Components()) {
        const Role role = roles.Of(*component);
        if (role == Role::Canvas) return drawables.resize(before);
        if (!component->IsActiveAndEnabled()) continue;
        if (role == Role::Renderer) {
            auto& renderer = static_cast<Renderer&>(*component);
            drawables.push_back({&renderer, nullptr, renderer.Order()});
        } else if (role == Role::Group && component.get() != within) {
            const auto& group = static_cast<const SortingGroup&>(*component);
            drawables.resize(before);
            return drawables.push_back({nullptr, &group, group.Order()});
        }
    }
    for (const auto& child : root.Children()) GatherDrawables(*child, drawables);
}

void DrawSorted(std::vector<Drawable>& drawables, DrawList& list) {
    std::ranges::stable_sort(drawables, {}, [](const Drawable& d) { return std::pair(d.order, -d.distance); });
    for (const Drawable& drawable : drawables) drawable.Draw(list);
}

void SortingGroup::Draw(DrawList& list) const {
    GroupLists& scratch = PerRun<GroupLists>();
    if (scratch.depth == scratch.lists.size()) scratch.lists.emplace_back();
    // A reference would dangle once an inner group adds a depth.
    std::vector<Drawable> members = std::move(scratch.lists[scratch.depth]);
    members.clear();
    ++scratch.depth;
    GatherDrawables(GetObject(), members, this);
    DrawSorted(members, list);
    --scratch.depth;
    scratch.lists[scratch.depth] = std::move(members);
}

}  // namespace loam
