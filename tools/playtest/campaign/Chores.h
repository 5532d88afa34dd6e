// What a sensible player does at home between two stages, with nothing but what it has earned.
#pragma once

#include "Player.h"

namespace loam::playtest {

// Takes the time bonus and the quests' rewards, draws from the boxes and learns talents.
void CollectAndSpend(Player& player);
// Merges, arranges, levels and equips the guards, and looks once into each corner of the camp.
void TendCamp(Player& player);

// False while the tab is locked.
inline bool OpenTab(Player& player, std::string_view button) {
    player.AwaitHome();
    // The open tab takes no tap.
    if (player.TryTap(button)) player.AwaitHome();
    return !FindShown("pnlLockPage");
}

}  // namespace loam::playtest
