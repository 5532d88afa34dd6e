// The game's one network call. The game needs no server: whatever happens, the routine ends and start-up can go on.
#pragma once

#include "engine/time/Routine.h"

namespace loam {

// Asks the server for its settings and, when the answer reads as settings, corrects the application clock by it,
// applies them and starts the visit again on the corrected clock. An answer that does not read moves nothing. Without
// a configured URLBase nothing is sent, and after a failure the defaults hold. Needs APIManager::SetEncryptKey first.
Routine FetchServerSetting();

}  // namespace loam
