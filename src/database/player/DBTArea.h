// The generated stage map of each opened area, with the player's results on it.
#pragma once

#include <set>

#include "database/core/DBCacheTable.h"
#include "engine/core/Math.h"

namespace loam {

struct DBTStage {
    // From 1, in the order of the list.
    int no = 0;
    int stage_id = 0;
    // The row of the map, from 1.
    int level = 0;
    float x = 0, y = 0;
    // The best result, or 0 while not cleared.
    int stars = 0;
    std::int64_t last_ut = 0;
    LOAM_JSON_FIELDS(DBTStage, no, stage_id, level, x, y, stars, last_ut)

    Vec2 xy() const { return {x, y}; }
};

// A path between two stages, the smaller number first.
struct DBTStageLink {
    static DBTStageLink CreateLink(int fromNo, int toNo) { return {std::min(fromNo, toNo), std::max(fromNo, toNo)}; }

    int from_no = 0, to_no = 0;
    LOAM_JSON_FIELDS(DBTStageLink, from_no, to_no)

    auto operator<=>(const DBTStageLink&) const = default;
};

struct DBTStageBuff {
    int per_life = 0, per_str = 0, per_vit = 0, per_int = 0, per_men = 0, per_agi = 0, per_dex = 0, per_luk = 0;
    LOAM_JSON_FIELDS(DBTStageBuff, per_life, per_str, per_vit, per_int, per_men, per_agi, per_dex, per_luk)
};

struct DBTArea {
    int area_id = 0;
    int seed = 0;
    // 1 once the final stage was cleared, also on later maps.
    int state = 0;
    // Above 0 while the map waits to be generated again.
    int reset = 0;
    // The stage played last, or 0 on a new map.
    int last_stage_no = 0;
    std::vector<DBTStage> stages;
    // Each path once, in the order added.
    std::vector<DBTStageLink> links;
    DBTStageBuff hero_buff, hero_debuff, guard_buff, guard_debuff;
    std::int64_t last_ut = 0;
    LOAM_JSON_FIELDS(DBTArea, area_id, seed, state, reset, last_stage_no, stages, links, hero_buff, hero_debuff,
                     guard_buff, guard_debuff, last_ut)

    int ToKey() const { return area_id; }
    bool IsNeedReset() const { return reset > 0; }
    bool IsCleared() const { return state > 0; }
    // Whether the stage played last is the final one, and is cleared.
    bool IsAllCleared() const;
    // Null when the map has no such stage.
    const DBTStage* FindStage(int no) const;
    // Does nothing when the two stages are linked already.
    void AddLink(int fromNo, int toNo);

    // A copy with the result of a finished stage.
    [[nodiscard]] DBTArea UpdateStage(const DBTStage& stage) const;
    // The stages that may be played now.
    std::set<int> GetUnlockedStageNos() const;
};
using DBTAreaCache = DBCacheTable<DBTArea>;

}  // namespace loam
