/*
 * Groups the rarity weights by loot box, smallest weight first.
 */
#include "database/master/DBMLootBox.h"

namespace loam {

void DBMLootBoxDetailCache::OnAfterImport() {
    BuildIndex(&DBMLootBoxDetail::loot_box_id, [](const DBMLootBoxDetail& row) { return row.box_rate; });
}

}  // namespace loam
