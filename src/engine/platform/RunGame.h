// The program around the Engine: a window, the system's events and the main loop.
#pragma once

#include <string>

namespace loam {

// Plays from the first scene until the window is closed, and gives the exit status. Frames are paced to
// Time::FrameRate() by sleeping, and none run while the window is minimised. When the game cannot start, or aborts, the
// player gets one message and the status is a failure. The data folder is named after the title.
int RunGame(const std::string& title, const std::string& firstScene);

}  // namespace loam
