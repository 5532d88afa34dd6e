// What must hold however the game has been treated. Each check throws Failure, and none changes anything.
#pragma once

#include "../Driver.h"

namespace loam::playtest {

// The save file loads and none was set aside. In it and in the running game, no balance is negative, equipment is
// counted as it is worn, and parties hold only guards that exist.
void AuditData(const Driver& driver);

// For a home that has been left alone for a moment: no control is still reacting, the header shows the true balances,
// and a kill would lose nothing that the player owns.
void AuditHomeAtRest(const Driver& driver);

// No battle runs on behind a popup that should hold it. A pause that is left over shows as a dead end.
void AuditPauses();

// No pool of the game has handed out a copy still in use, or had none free: its ring is too small.
void AuditPools(const Driver& driver);

}  // namespace loam::playtest
