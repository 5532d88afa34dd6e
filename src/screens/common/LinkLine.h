// The straight lines that join the nodes of a map or a tree.
#pragma once

#include "engine/ui/Image.h"

namespace loam {

// A visible copy of the template, whose pivot must lie on its left edge, from `start` to `end` in its parent's space.
Image& CreateLinkLine(const Image& source, Vec2 start, Vec2 end);

// Whether two nodes count as standing one above the other.
bool IsSameColumn(Vec2 a, Vec2 b);

}  // namespace loam
