#include "engine/render/Sorting.h"

#include "engine/ui/Canvas.h"

namespace loam {
namespace {

int CurrentOrder(const Drawable& drawable) {
    return drawable.renderer ? drawable.renderer->Order() : drawable.group->Order();
}

void Sort(std::vector<Drawable>& drawables) {
    std::ranges::stable_sort(drawables, {}, [](const Drawable& d) { return std::pair(d.order, -d.distance); });
}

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
            drawables.push_back({&renderer, nullptr, renderer.Order(), 0, root.GetLayer()});
        } else if (role == DrawRole::Group && &component != within) {
            const auto& group = static_cast<const SortingGroup&>(component);
            drawables.resize(before);
            drawables.push_back({nullptr, &group, group.Order(), 0, root.GetLayer()});
            return false;
        }
        return true;
    });
    if (!isOpen) return;
    for (const auto& child : root.Children()) GatherDrawables(*child, drawables);
}

void DrawSorted(std::vector<Drawable>& drawables, DrawList& list) {
    Sort(drawables);
    for (const Drawable& drawable : drawables) {
        list.BeginPiece(drawable.renderer ? static_cast<const void*>(drawable.renderer) : drawable.group);
        drawable.Draw(list);
    }
}

void SortingGroup::Draw(DrawList& list) const {
    // The tree's drawing version tells of every change but that of an order, which is read anew.
    const std::uint32_t version = GetObject().DrawingVersion();
    if (m_MembersVersion != version ||
        !std::ranges::all_of(m_Members, [](const Drawable& d) { return d.order == CurrentOrder(d); })) {
        m_Members.clear();
        GatherDrawables(GetObject(), m_Members, this);
        Sort(m_Members);
        m_MembersVersion = version;
    }
    for (const Drawable& drawable : m_Members) drawable.Draw(list);
}

}  // namespace loam
