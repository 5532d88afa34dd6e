// The inventory. A row stays when its count falls to 0.
#pragma once

#include "database/core/DBCacheTable.h"

namespace loam {

struct DBTItem {
    int item_id = 0;
    // The copies owned, and how many of those are equipped.
    int count = 0, equip = 0;
    int state = 0;
    LOAM_JSON_FIELDS(DBTItem, item_id, count, equip, state)

    int ToKey() const { return item_id; }
    int UsableCount() const { return count - equip; }
};
using DBTItemCache = DBCacheTable<DBTItem>;

}  // namespace loam
