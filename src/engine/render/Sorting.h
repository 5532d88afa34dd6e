// Finds what there is to paint in a tree of objects.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace loam {

class SortingGroup;

// A renderer, or a sorting group with all that is below it.
struct Drawable {
    Object& GetObject() const;
    // An exception ends the drawing of this one only.
    void Draw(DrawList& list) const;

    Renderer* renderer = nullptr;
    const SortingGroup* group = nullptr;
    int order = 0;
    float distance = 0;
    // That of the object, as gathering found it, which spares each camera a trip to the object to choose.
    Layer layer;
};

// Appends the active drawables of the tree in sibling order, leaving out canvases. `within` is the group that asks.
void GatherDrawables(const Object& root, std::vector<Drawable>& drawables, const SortingGroup* within = nullptr);

// Gathers the drawables of whole scenes in every frame, as GatherDrawables does. A tree whose drawing version has
// stayed since the gathering before gives what it gave then, with each order read anew, without a walk through it:
// most of a busy scene stays as it is from one frame to the next, while some part of it changes in nearly every frame.
class DrawableGathering {
public:
    // `gathering` tells this gathering from every other, of this one or another.
    void Gather(std::span<Object* const> roots, std::uint64_t gathering);
    std::span<const Drawable> All() const { return m_All; }
    // Lets go of all kept, memory included.
    void Forget();

private:
    void Add(const Object& root);

    std::vector<Drawable> m_All, m_Last;
    std::uint64_t m_Gathering = 0, m_LastGathering = 0;
};

// Paints by rising order, then from far to near, then as listed.
void DrawSorted(std::vector<Drawable>& drawables, DrawList& list);

// Makes the renderers below it sort as one, at this object's distance and with this order. Among themselves they go
// by order, then by sibling order, also below a Canvas. Groups nest: a hand is one, holding a weapon.
class SortingGroup : public Component {
public:
    SortingGroup() { SetDrawRole(DrawRole::Group); }

    int Order() const { return m_Order; }
    void SetOrder(int order) { m_Order = order; }
    // How much nearer to the camera than its object the group sorts, in world units along the view: a figure that must
    // stay whole is painted over those that stand a little in front of it.
    float Ahead() const { return m_Ahead; }
    void SetAhead(float ahead) { m_Ahead = ahead; }

    // Paints the group's renderers and inner groups.
    void Draw(DrawList& list) const;

    LOAM_FIELDS(Component, m_Order, m_Ahead)

private:
    int m_Order = 0;
    float m_Ahead = 0;
    // What Draw paints, in its order, as found at a drawing version of the object. Figures seldom change their parts,
    // so finding them anew each frame would be wasted.
    mutable std::vector<Drawable> m_Members;
    mutable std::optional<std::uint32_t> m_MembersVersion;
};

inline Object& Drawable::GetObject() const {
    return renderer ? renderer->GetObject() : group->GetObject();
}

}  // namespace loam
