/*
 * Reads and updates the result state of one area's stage map. UpdateStage works on a copy, and the
 * last_stage_no and stars it sets there steer IsAllCleared and GetUnlockedStageNos.
 */
#include "database/player/DBTArea.h"

#include "framework/util/AppTime.h"
#include "framework/util/Extensions.h"

namespace loam {

bool DBTArea::IsAllCleared() const {
    return !stages.empty() && std::ssize(stages) == last_stage_no && stages.back().stars > 0;
}

const DBTStage* DBTArea::FindStage(int no) const {
    const auto found = std::ranges::find(stages, no, &DBTStage::no);
    return found == stages.end() ? nullptr : &*found;
}

// CreateLink sorts the pair first, so adding 5 and 2 after 2 and 5 finds the same link.
void DBTArea::AddLink(int fromNo, int toNo) {
    const auto link = DBTStageLink::CreateLink(fromNo, toNo);
    if (!IsContains(links, link)) links.push_back(link);
}

DBTArea DBTArea::UpdateStage(const DBTStage& stage) const {
    DBTArea updated = *this;
    std::ranges::replace(updated.stages, stage.no, stage, &DBTStage::no);
    if (stage.stars > 0) {
        if (stage.no == std::ssize(stages)) updated.state = 1;
        updated.reset = 0;
    }
    updated.last_stage_no = stage.no;
    updated.last_ut = AppTime::UnixTime();
    return updated;
}

std::set<int> DBTArea::GetUnlockedStageNos() const {
    std::set<int> unlocked;
    const DBTStage* last = FindStage(last_stage_no);
    if (!last) {
        for (const DBTStage& stage : stages)
            if (stage.level == 1) unlocked.insert(stage.no);
    } else if (last->stars <= 0) {
        unlocked.insert(last->no);
    } else {
        // Links are followed only from the smaller number: with a link 2 to 5, clearing 2 unlocks
        // 5, but clearing 5 does not unlock 2.
        for (const DBTStageLink& link : links)
            if (link.from_no == last->no) unlocked.insert(link.to_no);
    }
    return unlocked;
}

}  // namespace loam
