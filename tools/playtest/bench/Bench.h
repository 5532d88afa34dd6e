// Measures the real game's speed and memory. It judges nothing: docs/playtest.md explains each figure and its target.
#pragma once

#include "../Driver.h"

namespace loam::playtest {

// Gives the figures as key=value pairs. Call it first thing in a process, on an empty data folder, since it times the
// start and reads the process's memory. Throws Failure when the game cannot be played through.
std::string RunBench(Driver::Surroundings surroundings, int trips);

}  // namespace loam::playtest
