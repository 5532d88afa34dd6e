// An area and the player's map of it, as they stood when the record was made.
#pragma once

#include <cstdint>

#include "database/master/DBMArea.h"
#include "database/player/DBTArea.h"

namespace loam {

struct AreaInfo {
    // Null for an unknown area.
    RowPtr<DBMArea> mArea;
    // Null while the area is locked.
    RowPtr<DBTArea> tArea;
    RowList<DBMAreaStage> mStages;

    std::int64_t LastUt() const { return tArea ? tArea->last_ut : 0; }
    bool IsUnlocked() const { return tArea != nullptr; }
    bool IsCleared() const { return tArea && tArea->IsCleared(); }
    bool CanExplore() const { return tArea && mArea && mArea->coming_soon == 0; }
    bool IsAllCleared() const { return tArea && tArea->IsAllCleared(); }

    // A node of the map, or null. It keeps the row alive.
    RowPtr<DBTStage> GetStage(int stageNo) const;
    // A stage template, or null.
    RowPtr<DBMAreaStage> GetAreaStage(int stageId) const;
};

}  // namespace loam
