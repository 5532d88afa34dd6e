/*
 * Groups the talents by their prerequisite; group 0 holds the roots.
 */
#include "database/master/DBMTalent.h"

namespace loam {

void DBMTalentCache::OnAfterImport() {
    BuildIndex(&DBMTalent::unlock_id, [](const DBMTalent& row) { return row.talent_id; });
}

}  // namespace loam
