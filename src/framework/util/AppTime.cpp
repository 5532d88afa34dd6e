/*
 * Tells the time as the device clock plus a shared correction, which is 0 until CalcServerTime
 * sets it, and tests whether a time lies in a period.
 */
#include "framework/util/AppTime.h"

#include <cstdlib>

namespace loam {

std::int64_t AppTime::UnixTime() {
    return TimeUtil::UnixTime() + Instance().m_TimeGap;
}

bool AppTime::IsInPeriod(std::int64_t ut, const std::optional<std::string>& open_dt,
                         const std::optional<std::string>& close_dt) {
    const DateTime now = TimeUtil::UtToDt(ut);
    // An absent bound takes the value of now, so its comparison below holds by itself.
    const auto open = open_dt ? TimeUtil::Parse(*open_dt) : now;
    const auto close = close_dt ? TimeUtil::Parse(*close_dt) : now;
    return open && close && *open <= now && now <= *close;
}

void AppTime::CalcServerTime(std::int64_t serverUt) {
    // Measured against the raw device clock, so a repeated call replaces the correction instead of
    // adding to it. A gap of 30 gives 0, one of -31 stays -31.
    const std::int64_t gap = serverUt - TimeUtil::UnixTime();
    m_TimeGap = std::abs(gap) > GapThresholdSec ? gap : 0;
}

}  // namespace loam
