// What there is to touch on the screen, found by its components and not by its name.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace loam {
class PuzzleField;
}

namespace loam::playtest {

// Every active node that handles presses or drags, in painting order. Many are covered or scrolled out of sight.
std::vector<const Object*> Controls(bool includeLocked);
// Whether a press on that screen point lands on the node or below it.
bool IsOnTop(const Object& node, Vec2 point);
// "view/name" without a number, which all entries of one list share.
std::string ControlName(const Object& control);
// The board of a battle that is running with nothing over it; otherwise null.
PuzzleField* OpenBoard();

}  // namespace loam::playtest
