// Pictures for looking over the art as the game gets it: from the packed atlases, posed by the engine's animator.
#pragma once

#include <filesystem>

namespace loam {

// Writes sprites_<folder>.png, clips_<rig>.png, cast.png and silhouettes.png, and gives their number.
int WriteSheets(const std::filesystem::path& resources, const std::filesystem::path& output);

}  // namespace loam
