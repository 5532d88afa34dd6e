// Plays the whole game from a fresh install, through pointer events alone: a stage, the chores at home, the next stage,
// and a new day after each half hour. It reads the game's state to decide, and never writes it.
#pragma once

#include "Player.h"

namespace loam::playtest {

struct CampaignPlan {
    Skill skill = Skill::Casual;
    Pace pace;
    // All that can be explored, when absent.
    std::optional<int> areas;
    bool isVerbose = false;
    // From a save such as `prepare-area` makes for that area's first stage, when above 0, with the levels of its route
    // before `fromLevel` won, every guard so many `levels` higher, and no more stages than so many, when given.
    int fromArea = 0, fromLevel = 1, levels = 0;
    std::optional<int> stages;
    // Campaigns with the seeds N, N + 1 and so on, each in a process of its own, so many side by side.
    int runs = 1, jobs = 1;
};

// Prints the figures and gives the exit status. It fails, and leaves a picture, when the player is stuck or has not
// finished in ten hours. An idle player is not meant to finish, and gives up in good time. Each campaign begins as a
// fresh install and depends on its seed alone; several print their lines in the order of their seeds, then the
// figures of all together, and fail when one of them fails.
int RunCampaigns(const Driver::Surroundings& surroundings, const CampaignPlan& plan);

}  // namespace loam::playtest
