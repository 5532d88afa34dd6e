#include "engine/render/Sorting.h"

#include "engine/core/PerRun.h"
#include "engine/ui/Canvas.h"

namespace loam {
namespace {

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
    const bool isOpen = root.VisitDrawing([&](Component& component) {
        const DrawRole role = component.GetDrawRole();
        if (role == DrawRole::Canvas) {
            drawables.resize(before);
            return false;
        }
        if (!component.IsActiveAndEnabled()) return true;
        if (role == DrawRole::Renderer) {
            auto& renderer = static_cast<Renderer&>(component);
            drawables.push_back({&renderer, nullptr, renderer.Order()});
        } else if (role == DrawRole::Group && &component != within) {
            const auto& group = static_cast<const SortingGroup&>(component);
            drawables.resize(before);
            drawables.push_back({nullptr, &group, group.Order()});
            return false;
        }
        return true;
    });
    if (!isOpen) return;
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
