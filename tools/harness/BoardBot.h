// Finds moves as a player would, by looking at the board. It changes nothing itself: the caller makes the drag with a
// pointer. playtest plays with it, and so do the battle's tests.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace loam {

class PuzzleField;

namespace BoardBot {

// The middle of a cell, as a screen point.
Vec2 CellOnScreen(const PuzzleField& field, Vec2i cell);

// The best straight drag on a board at rest, as screen points: press the first, move to each next one, and let go.
std::vector<Vec2> PlanDrag(const PuzzleField& field);
// The shortest drag that makes any triple. Among equals it is the first that an eye finds which starts at `glance`,
// any number that is not negative.
std::vector<Vec2> PlanSimpleDrag(const PuzzleField& field, int glance);
// The drag that a player new to the board sees first: the shortest that makes a triple in the highest row where one
// can be made, whatever its blocks are.
std::vector<Vec2> PlanFirstSightDrag(const PuzzleField& field);
// The guards that the board stands on the field: its weapons that have merged at least once.
int CountGuards(const PuzzleField& field);

}  // namespace BoardBot
}  // namespace loam
