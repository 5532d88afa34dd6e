#include "gamestate/models/AreaModel.h"

#include <algorithm>
#include <limits>

#include "database/core/DBModel.h"
#include "framework/util/AppTime.h"
#include "framework/util/XORandom.h"
#include "gamestate/models/AreaGenerator.h"
#include "gamestate/models/RuleError.h"

namespace loam {

namespace {

// The shared generator is seeded from the clock, so its first values differ little from one start to the next.
constexpr int WarmUpDraws = 10;

int DrawSeed() {
    return XORandom::RandRange(0, std::numeric_limits<int>::max());
}

}  // namespace

RowList<DBMArea> AreaModel::GetMasterAreas() const {
    return DBModel::Instance().dbMAreaCache.GetAllRecords();
}

RowPtr<DBMArea> AreaModel::GetMasterArea(int areaId) const {
    return DBModel::Instance().dbMAreaCache.Find(areaId);
}

const RowList<DBMAreaStage>& AreaModel::GetMasterAreaStages(int areaId) const {
    return OrEmpty(DBModel::Instance().dbMAreaStageCache.FindByAreaId(areaId));
}

RowPtr<DBMAreaStage> AreaModel::GetMasterAreaStage(int areaId, int stageId) const {
    return DBModel::Instance().dbMAreaStageCache.Find({areaId, stageId});
}

const RowList<DBMAreaDrop>& AreaModel::GetMasterAreaDrops(int areaId) const {
    return OrEmpty(DBModel::Instance().dbMAreaDropCache.FindByAreaId(areaId));
}

namespace {

// A map saved before its area's route was given another number of levels ends below or above the level of the
// area's final stage, so that it would never bring the boss nor count as the route's end: it is drawn anew, as after
// a lost stage, and the area stays cleared if it was.
bool IsMapOfAnotherRoute(const DBTArea& map, const DBMArea& mArea) {
    return map.stages.empty() || map.stages.back().level != std::max(mArea.stage_max, 1);
}

}  // namespace

std::vector<AreaInfo> AreaModel::GetAreaInfos() const {
    std::vector<AreaInfo> infos;
    for (const auto& mArea : GetMasterAreas()) infos.push_back(GetAreaInfo(mArea->area_id));
    return infos;
}

AreaInfo AreaModel::GetAreaInfo(int areaId) const {
    return {GetMasterArea(areaId), DBModel::Instance().dbTAreaCache.Find(areaId), GetMasterAreaStages(areaId)};
}

AreaModel::Unlocked AreaModel::UnlockAreas() {
    for (int i = 0; i < WarmUpDraws; ++i) DrawSeed();
    Unlocked result;
    for (const AreaInfo& area : GetAreaInfos()) {
        const DBMArea& mArea = *area.mArea;
        if (area.tArea && !area.tArea->IsNeedReset() && !IsMapOfAnotherRoute(*area.tArea, mArea)) continue;
        if (mArea.unlock_area > 0 && !GetAreaInfo(mArea.unlock_area).IsCleared()) continue;
        if (mArea.coming_soon > 0) continue;
        GenerateArea(area);
        result.changed = true;
        if (!area.tArea) result.newAreaId = mArea.area_id;
    }
    return result;
}

void AreaModel::GenerateArea(const AreaInfo& area) {
    DBModel::Instance().dbTAreaCache.Upsert(AreaGenerator::GenerateArea(DrawSeed(), area));
}

bool AreaModel::ClearStage(int areaId, int stageNo, int countStar) {
    const AreaInfo area = GetAreaInfo(areaId);
    if (!area.tArea) throw RuleError("area{} not found.", areaId);
    const auto played = area.GetStage(stageNo);
    if (!played) throw RuleError("stage{} not found in area{}.", stageNo, areaId);

    DBTStage stage = *played;
    stage.stars = std::max(stage.stars, countStar);
    stage.last_ut = AppTime::UnixTime();
    DBModel::Instance().dbTAreaCache.Upsert(area.tArea->UpdateStage(stage));
    return stageNo == std::ssize(area.tArea->stages) && countStar > 0;
}

void AreaModel::ReserveResetArea(int areaId) {
    auto& table = DBModel::Instance().dbTAreaCache;
    const auto stored = table.Find(areaId);
    if (!stored) return;
    DBTArea row = *stored;
    row.reset = 1;
    row.last_ut = AppTime::UnixTime();
    table.Upsert(row);
}

void AreaModel::ResetArea(int areaId) {
    if (const AreaInfo area = GetAreaInfo(areaId); area.mArea && area.tArea) GenerateArea(area);
}

}  // namespace loam
