// A quest with the player's progress. Progress from an earlier day or week reads as none.
#pragma once

#include <string>

#include "database/master/DBMQuest.h"
#include "database/player/DBTProgress.h"

namespace loam {

struct QuestInfo {
    using AchieveState = DBTQuest::AchieveState;

    RowPtr<DBMQuest> mQuest;
    // Null before the first progress.
    RowPtr<DBTQuest> tQuest;

    // Whether there is progress from the period that is running now.
    bool IsCurrent() const;
    AchieveState achieveStateNow() const { return IsCurrent() ? tQuest->achieveState() : AchieveState::None; }
    bool IsUnachieved() const { return achieveStateNow() == AchieveState::None; }
    bool CanGetReward() const { return achieveStateNow() == AchieveState::Achieved; }
    int Count() const { return IsCurrent() ? tQuest->count : 0; }

    // The quest's texts, with its target and its conditions filled in. The name never breaks across lines.
    std::string GetName() const;
    std::string GetInfo() const;
};

}  // namespace loam
