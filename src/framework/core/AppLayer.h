// The layers that the game's code names. Their numbers come from the layer list of assets/settings, looked up once
// in each run, so that a list that lacks one of them fails where it is first used.
#pragma once

#include "engine/scene/Layers.h"

namespace loam::AppLayer {

Layer Default();
// The board's blocks, and a block while it is dragged.
Layer Puzzle();
Layer DragBlock();
// What takes hits, and what deals them.
Layer HitBody();
Layer HitAttack();
Layer UI();

}  // namespace loam::AppLayer
