// The clock that every rule of the game reads: the device's, corrected by the server's once that has answered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/Singleton.h"
#include "framework/util/TimeUtil.h"

namespace loam {

class AppTime : public SingletonBase<AppTime> {
public:
    // A device clock this close to the server's is left uncorrected.
    static constexpr int GapThresholdSec = 30;

    static std::int64_t UnixTime();
    // Both bounds are included. An absent one is open, and one that TimeUtil::Parse cannot read gives false.
    static bool IsInPeriod(std::int64_t ut, const std::optional<std::string>& open_dt,
                           const std::optional<std::string>& close_dt);

    void CalcServerTime(std::int64_t serverUt);

private:
    std::int64_t m_TimeGap = 0;
};

}  // namespace loam
