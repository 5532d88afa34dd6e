/*
 * Groups the drops by enemy, in the order that FindByEnemyId promises.
 */
#include "database/master/DBMEnemy.h"

#include <tuple>

namespace loam {

void DBMEnemyDropCache::OnAfterImport() {
    // The integer division turns 100 into -1, which sorts first, and both 5 and 30 into 0, which
    // drop_rate then orders as 5, 30.
    BuildIndex(&DBMEnemyDrop::enemy_id, [](const DBMEnemyDrop& row) {
        return std::tuple(-(row.drop_rate / 100), row.drop_rate, row.lv, row.detail_no);
    });
}

}  // namespace loam
