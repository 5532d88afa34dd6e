/*
 * Groups the quests by type and sorts each group by kind, then id.
 */
#include "database/master/DBMQuest.h"

#include <tuple>

namespace loam {

void DBMQuestCache::OnAfterImport() {
    BuildIndex(&DBMQuest::quest_type, [](const DBMQuest& row) { return std::tuple(row.quest_kind, row.quest_id); });
}

}  // namespace loam
