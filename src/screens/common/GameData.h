// What every screen shares of starting the game and of saving it.
#pragma once

#include <string>

#include "engine/time/Routine.h"

namespace loam {

// The first scene's duty, whichever scene that is: resolution, audio, the network key and the saved settings.
void ApplyStartupSettings();

// Loads the master tables over a few frames, then the save. Without a save that loads, a new player's data is made and
// saved; `isSaveSetAside`, when given, tells whether a damaged one had to make room for it. When the configuration was
// lost, the lessons that the save proves were passed are marked done.
Routine OpenDatabase(bool* isSaveSetAside = nullptr);

// Both of these, for a scene that was opened without the title. A notice tells of a configuration or a save that was
// set aside.
Routine StartWithoutTitle();

// Every screen saves through this. A notice tells the player when the write has failed, and why, as far as the player
// can do something about it.
bool SaveGame();

// What a second copy of the game tells the player when it finds the data folder in use, in the language of the saved
// settings, or else the system's. It is asked before any scene exists.
std::string SecondCopyMessage();

}  // namespace loam
