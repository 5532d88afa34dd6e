/*
 * Collects renderers and sorting groups from trees of objects into flat lists, sorts them and
 * paints them. GatherOwn decides what one object gives and whether its children count;
 * GatherDrawables walks a tree with it, while DrawableGathering::Add also copies unchanged trees
 * from the list of the gathering before. A group stands in such a list as a single entry, and
 * gathers and paints its own members only when it is drawn.
 */
#include "engine/render/Sorting.h"

#include <utility>

#include "engine/ui/Canvas.h"

namespace loam {
namespace {

int CurrentOrder(const Drawable& drawable) {
    return drawable.renderer ? drawable.renderer->Order() : drawable.group->Order();
}

void Sort(std::vector<Drawable>& drawables) {
    // The distance is negated so that the farther comes first within an order: 9 is painted before
    // 4. The stable sort leaves ties in sibling order.
    std::ranges::stable_sort(drawables, {}, [](const Drawable& d) { return std::pair(d.order, -d.distance); });
}

}  // namespace

LOAM_REGISTER(SortingGroup);

void Drawable::Draw(DrawList& list) const {
    Guarded([&] { renderer ? renderer->Draw(list) : group->Draw(list); });
}

namespace {

// Appends what the active object itself holds, and tells whether its children are to be gathered too.
bool GatherOwn(const Object& root, std::vector<Drawable>& drawables, const SortingGroup* within) {
    const size_t before = drawables.size();
    const bool isOpen = root.VisitDrawing([&](Component& component) {
        const DrawRole role = component.GetDrawRole();
        if (role == DrawRole::Canvas) {
            // This drops what the object has already given, and comes before the check for being
            // enabled, so a disabled canvas closes its object too.
            drawables.resize(before);
            return false;
        }
        if (!component.IsActiveAndEnabled()) return true;
        if (role == DrawRole::Renderer) {
            auto& renderer = static_cast<Renderer&>(component);
            drawables.push_back({&renderer, nullptr, renderer.Order(), 0, root.GetLayer()});
        } else if (role == DrawRole::Group && &component != within) {
            const auto& group = static_cast<const SortingGroup&>(component);
            // The group's Draw gathers the renderers of this object itself, so keeping them here
            // would paint them twice. `within` stops that gathering from finding the group again,
            // without end.
            drawables.resize(before);
            drawables.push_back({nullptr, &group, group.Order(), 0, root.GetLayer()});
            return false;
        }
        return true;
    });
    return isOpen;
}

}  // namespace

void GatherDrawables(const Object& root, std::vector<Drawable>& drawables, const SortingGroup* within) {
    if (!root.IsActive() || !GatherOwn(root, drawables, within)) return;
    // `within` is not passed on, since it can only sit on the root.
    for (const auto& child : root.Children()) GatherDrawables(*child, drawables);
}

void DrawableGathering::Gather(std::span<Object* const> roots, std::uint64_t gathering) {
    std::swap(m_All, m_Last);
    m_All.clear();
    m_LastGathering = std::exchange(m_Gathering, gathering);
    for (const Object* root : roots) Add(*root);
}

void DrawableGathering::Forget() {
    m_All = {};
    m_Last = {};
    // With 0 as the last gathering, Add takes nothing from before and walks each tree anew.
    m_Gathering = m_LastGathering = 0;
}

void DrawableGathering::Add(const Object& root) {
    if (!root.IsActive()) return;
    // An object without children costs no more to gather than to take again.
    if (root.Children().empty()) {
        GatherOwn(root, m_All, nullptr);
        return;
    }
    Object::Gathered& kept = root.LastGathered();
    const std::uint32_t version = root.DrawingVersion();
    const size_t first = m_All.size();
    // The kept range counts into m_Last, so it holds only if the last gathering stamped it: first
    // 10 and count 3 take entries 10 to 12. Objects below a copied tree get no new stamp, and are
    // walked again if that tree changes later.
    if (m_LastGathering != 0 && kept.gathering == m_LastGathering && kept.version == version &&
        size_t{kept.first} + kept.count <= m_Last.size()) {
        const auto from = m_Last.begin() + kept.first;
        m_All.insert(m_All.end(), from, from + kept.count);
        for (auto drawable = m_All.begin() + static_cast<std::ptrdiff_t>(first); drawable != m_All.end(); ++drawable)
            drawable->order = CurrentOrder(*drawable);
    } else if (GatherOwn(root, m_All, nullptr)) {
        for (const auto& child : root.Children()) Add(*child);
    }
    kept = {m_Gathering, version, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(m_All.size() - first)};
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
        // Members all have distance 0, so this sorts by order and then by sibling order.
        Sort(m_Members);
        m_MembersVersion = version;
    }
    for (const Drawable& drawable : m_Members) drawable.Draw(list);
}

}  // namespace loam
