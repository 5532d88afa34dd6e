// Finds what there is to paint in a tree of objects.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace loam {

// A renderer, or a sorting group with all that is below it.
struct Drawable {
    Object& GetObject() const { return renderer ? renderer->GetObject() : group->GetObject(); }
    // An exception ends the drawing of this one only.
    void Draw(DrawList& list) const;

    Renderer* renderer = nullptr;
    const SortingGroup* group = nullptr;
    int order = 0;
    float distance = 0;
};

// Appends the active drawables of the tree in sibling order, leaving out canvases. `within` is the group that asks.
void GatherDrawables(const Object& root, std::vector<Drawable>& drawables, const SortingGroup* within = nullptr);

// Paints by rising order, then from far to near, then as listed.
void DrawSorted(std::vector<Drawable>& drawables, DrawList& list);

}  // namespace loam
