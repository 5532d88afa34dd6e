// Builds an area's map: levels of two to five nodes, then one final node, every node linked to the levels above and
// below it. One seed and the same master data always give the same map, so the order of the draws must not change.
#pragma once

#include "gamestate/info/AreaInfo.h"

namespace loam::AreaGenerator {

inline constexpr int MinNodeInLevel = 2;
inline constexpr int MaxNodeInLevel = 5;
inline constexpr float NodeYGap = 1.5f;

// The area's new row, which keeps the cleared state and the time of its old one. Writes nothing, and raises RuleError
// when the area has no template for a node.
DBTArea GenerateArea(int seed, const AreaInfo& area);

// Joins each node to the nearest one of the neighbouring levels.
void CreateStageLinks(DBTArea& area);

}  // namespace loam::AreaGenerator
