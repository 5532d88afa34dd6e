// A loot box with its key and the cool-down of its advert and free draws.
#pragma once

#include "database/master/DBMItem.h"
#include "database/master/DBMLootBox.h"
#include "database/player/DBTItem.h"
#include "database/player/DBTProgress.h"

namespace loam {

struct LootBoxInfo {
    static constexpr int MaxTime = 86400;

    RowPtr<DBMLootBox> lootBox;
    // Each of these three may be null.
    RowPtr<DBMItem> keyItem;
    RowPtr<DBTItem> userItem;
    RowPtr<DBTRewardTime> tRewardTime;
    // Seconds.
    int adInterval = 0;

    // Seconds of cool-down left, from 0 to MaxTime.
    int RestRewardTime() const;
    bool CanAdUse() const { return lootBox->UseAd() && RestRewardTime() <= 0; }
};

}  // namespace loam
