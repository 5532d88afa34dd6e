// What a lesson shows while it waits for the player to act.
#pragma once

#include <string>

namespace loam::playtest {

// While the tutorial's hand points at a control, or the board is masked for the first merge, neither the talk window
// nor the hand may lie over that control or over those cells. Gives what covers what, and the lesson done last;
// empty when nothing does. Meant to be asked after every frame.
std::string LessonCover();

}  // namespace loam::playtest
