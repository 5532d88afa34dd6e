// Stages the benchmark's battles on a running stage, through the battle's public operations. Call these between frames.
#pragma once

namespace loam::playtest::HeavyBattle {

inline constexpr int Guards = 20, Enemies = 60;

// Makes it rain, and brings the guards and the living enemies to their numbers. The fight is real, but the wounded are
// healed: an enemy dies only when the stage's waves bring one too many.
void Sustain();
void HealHero();

}  // namespace loam::playtest::HeavyBattle
