// The one rule that colours a guard on the field and its unit on the board.
#pragma once

#include "engine/core/Math.h"

namespace loam {

// The cloth colour of a character kind at a rank from 1; transparent, which changes nothing, without rank colours.
Color RankColor(int rank, int kind);

}  // namespace loam
