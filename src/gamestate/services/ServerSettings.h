// The game's one network call. The game needs no server: whatever happens, the routine ends and start-up can go on.
#pragma once

#include "engine/time/Routine.h"

namespace loam {

// Asks the server for its settings, corrects the application clock by the answer, applies them and starts the visit
// again on the corrected clock. Without a configured URLBase nothing is sent, and after a failure the defaults hold.
// Needs APIManager::SetEncryptKey first.
Routine FetchServerSetting();

}  // namespace loam
