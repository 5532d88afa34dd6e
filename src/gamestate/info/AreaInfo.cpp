/*
 * Finds a node of the player's map by its number or a stage template by its id, with null for a
 * miss or a locked area's node.
 */
#include "gamestate/info/AreaInfo.h"

#include <algorithm>

namespace loam {

RowPtr<DBTStage> AreaInfo::GetStage(int stageNo) const {
    const DBTStage* stage = tArea ? tArea->FindStage(stageNo) : nullptr;
    return stage ? RowPtr<DBTStage>(tArea, stage) : nullptr;
}

RowPtr<DBMAreaStage> AreaInfo::GetAreaStage(int stageId) const {
    const auto stage = std::ranges::find(mStages, stageId, &DBMAreaStage::stage_id);
    return stage != mStages.end() ? *stage : nullptr;
}

}  // namespace loam
