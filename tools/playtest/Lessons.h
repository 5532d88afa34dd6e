// What a lesson shows while it waits for the player to act.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "gamestate/tutorial/TutorialPointer.h"

namespace loam::playtest {

// All that the hand in use lies over while it bobs, on the screen in pixels, wherever in its bob it stands now.
Rect HandSweep(const TutorialPointer& pointer);

// While the tutorial's hand points at a control, or the board is masked for the first merge, neither the talk window
// nor the hand may lie over that control or over those cells. Gives what covers what, and the lesson done last;
// empty when nothing does. Meant to be asked after every frame.
std::string LessonCover();

}  // namespace loam::playtest
