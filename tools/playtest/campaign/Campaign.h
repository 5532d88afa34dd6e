// Plays the whole game from a fresh install, through pointer events alone: a stage, the chores at home, the next stage,
// and a new day after each half hour. It reads the game's state to decide, and never writes it.
#pragma once

#include "Player.h"

namespace loam::playtest {

struct CampaignPlan {
    Skill skill = Skill::Casual;
    // All that can be explored, when absent.
    std::optional<int> areas;
    bool isVerbose = false;
};

// Prints the figures and gives the exit status. The data folder must be empty. It fails, and leaves a picture, when the
// player is stuck or has not finished in ten hours. An idle player is not meant to finish, and gives up in good time.
int RunCampaign(const Driver::Surroundings& surroundings, const CampaignPlan& plan);

}  // namespace loam::playtest
