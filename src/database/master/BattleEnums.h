// Enumerations of the battle that rows and status records hold too. The values are stored in the master tables.
#pragma once

namespace loam {

enum class BadState { None, Freeze, Bind, Poison, Burn, Charm, Blind };
enum class DamageState { None, Critical, ExtendDamage, Death, Miss };
enum class WeatherType { None, Sunny, Cloudy, Red, Rainy, Dungeon, Count };

}  // namespace loam
