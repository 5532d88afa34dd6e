// The proof that the game is no dead end. A calm player takes over from the monkey, clears away whatever is open, and
// must get somewhere: at home to an area's map, and now and then on into a battle; in a battle to a running clock, a
// pause button that is ready and a block in the hand, and now and then through its end and home again.
#pragma once

#include "Hands.h"

namespace loam::playtest {

class Stuck : public Failure {
public:
    using Failure::Failure;
};

// Throws Stuck.
void RunErrand(Hands& hands);

}  // namespace loam::playtest
