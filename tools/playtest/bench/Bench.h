// Measures the real game's speed and memory. It judges none of the figures, which docs/playtest.md explains with their
// targets, but a pool that runs short in the busiest battle that it stages is a fault.
#pragma once

#include "../Driver.h"

namespace loam::playtest {

// Prints the figures as key=value pairs, and gives 1 when a pool has run short, after naming it. Call it first thing
// in a process, on an empty data folder, since it times the start and reads the process's memory. Throws Failure when
// the game cannot be played through.
int RunBench(Driver::Surroundings surroundings, int trips);
// Only the switches between scenes on a first start: the figures of a new player, whose shader cache is empty. The
// benchmark runs it in a child process with a cache of its own.
std::string RunSceneSwitches(Driver::Surroundings surroundings);

}  // namespace loam::playtest
