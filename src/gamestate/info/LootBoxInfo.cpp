#include "gamestate/info/LootBoxInfo.h"

#include <algorithm>

#include "framework/util/AppTime.h"

namespace loam {

int LootBoxInfo::RestRewardTime() const {
    if (!tRewardTime || tRewardTime->last_ut <= 0) return 0;
    return static_cast<int>(
        std::clamp<std::int64_t>(tRewardTime->last_ut + adInterval - AppTime::UnixTime(), 0, MaxTime));
}

}  // namespace loam
