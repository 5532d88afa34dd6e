// The program around the Engine: a window, the system's events and the main loop.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace loam {

// The file of the data folder that a running copy of the game keeps locked.
constexpr std::string_view LockFileName = "running.lock";

// Plays from the first scene until the window is closed, and gives the exit status. Frames are paced to
// Time::FrameRate() by sleeping, and none run while the window is minimised. When the game cannot start, or aborts, the
// player gets one message and the status is a failure. The data folder is named after the title.
//
// Only one copy plays on a data folder at a time. Another that starts meanwhile touches nothing in it: it shows the
// message of `whyBusy`, which may use the engine's resources and preferences but no scene, and fails.
int RunGame(const std::string& title, const std::string& firstScene, const std::function<std::string()>& whyBusy = {});

}  // namespace loam
