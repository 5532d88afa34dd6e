// The settings with which a server tunes the game. Whatever is absent, empty or not positive keeps its default.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/util/JsonFields.h"
#include "framework/util/Saturate.h"

namespace loam {

// The minutes between two advert draws of one loot box.
struct LootBoxAd {
    int bid = 0;
    int ad = 0;

    LOAM_JSON_FIELDS(LootBoxAd, bid, ad)

    // In seconds.
    int AdInterval() const { return SaturatingMultiply(ad, 60); }
};

// The minutes that replace one time bonus's delay.
struct TimeBonusSpan {
    int tid = 0;
    int ts = 0;

    LOAM_JSON_FIELDS(TimeBonusSpan, tid, ts)
};

struct ResAPISetting {
    // The newest version of the game, and the lowest that is still accepted.
    std::string v, nv;
    // The version of the terms of use.
    int tv = 0;
    // The least minutes between any two adverts, and between two full-screen ones.
    int ad = 0, adi = 0;
    // A null entry is a fault of its list alone, so it must not keep the rest from being read.
    std::optional<std::vector<std::optional<LootBoxAd>>> lbs;
    std::optional<std::vector<std::optional<TimeBonusSpan>>> tbs;
    // The gems that a continue costs.
    int cng = 0;

    LOAM_JSON_FIELDS(ResAPISetting, v, nv, tv, ad, adi, lbs, tbs, cng)
};

}  // namespace loam
