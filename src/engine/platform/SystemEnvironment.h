// The Environment of a real run, filled from the operating system.
#pragma once

#include <string>

#include "engine/core/Environment.h"

namespace loam {

// The folder "resources" beside the running program, whether or not it exists.
std::string SystemResourceFolder();

// The data folder is made if need be: `dataFolderName` below XDG_DATA_HOME, or wherever the system keeps such data.
// Throws std::runtime_error, with a message for the player, when that fails. Links are opened as
// engine/platform/Links.h allows.
Environment SystemEnvironment(const std::string& dataFolderName);

}  // namespace loam
