// An item with the player's stack of it. Both rows are null in the record of an empty equipment slot.
#pragma once

#include "database/master/DBMItem.h"
#include "database/player/DBTItem.h"

namespace loam {

struct ItemInfo {
    RowPtr<DBMItem> mItem;
    // Null when the player has never owned the item.
    RowPtr<DBTItem> tItem;

    // The copies that nobody wears.
    int Count() const { return tItem ? tItem->UsableCount() : 0; }
};

}  // namespace loam
