// Opens areas as their prerequisites are cleared, keeps their generated maps and records stage results. An area that
// was once cleared stays cleared through every regeneration of its map.
#pragma once

#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/info/AreaInfo.h"

namespace loam {

class AreaModel : public SingletonBase<AreaModel> {
public:
    struct Unlocked {
        // Whether any map was generated.
        bool changed = false;
        // The last area that opened for the first time, or 0.
        int newAreaId = 0;

        bool operator==(const Unlocked&) const = default;
    };

    RowList<DBMArea> GetMasterAreas() const;
    RowPtr<DBMArea> GetMasterArea(int areaId) const;
    const RowList<DBMAreaStage>& GetMasterAreaStages(int areaId) const;
    RowPtr<DBMAreaStage> GetMasterAreaStage(int areaId, int stageId) const;
    const RowList<DBMAreaDrop>& GetMasterAreaDrops(int areaId) const;

    std::vector<AreaInfo> GetAreaInfos() const;
    AreaInfo GetAreaInfo(int areaId) const;

    // Generates the map of every area that is due to open or is marked for a reset.
    Unlocked UnlockAreas();
    // Keeps the best stars. True when this clears the final stage. Raises RuleError for an unknown area or stage.
    bool ClearStage(int areaId, int stageNo, int countStar);
    // Marks the map for the next UnlockAreas. This and ResetArea leave a locked area alone.
    void ReserveResetArea(int areaId);
    void ResetArea(int areaId);

private:
    void GenerateArea(const AreaInfo& area);
};

}  // namespace loam
