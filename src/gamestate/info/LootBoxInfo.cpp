#include "gamestate/info/LootBoxInfo.h"

#include <algorithm>

#include "framework/util/AppTime.h"
#include "framework/util/TimeUtil.h"

namespace loam {

int LootBoxInfo::RestRewardTime() const {
    // A stamp of 0 is a box never opened so; one below 0 was made while the clock stood before 1970, and waits as any.
    if (!tRewardTime || tRewardTime->last_ut == 0) return 0;
    const std::int64_t rest = TimeUtil::RestOfWait(tRewardTime->last_ut, adInterval, AppTime::UnixTime());
    return static_cast<int>(std::clamp<std::int64_t>(rest, 0, MaxTime));
}

}  // namespace loam
