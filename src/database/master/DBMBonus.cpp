/*
 * Groups the login rewards by calendar and sorts each group by day, then detail number.
 */
#include "database/master/DBMBonus.h"

#include <tuple>

namespace loam {

void DBMLoginBonusDetailCache::OnAfterImport() {
    BuildIndex(&DBMLoginBonusDetail::login_bonus_id,
               [](const DBMLoginBonusDetail& row) { return std::tuple(row.login_day, row.detail_no); });
}

}  // namespace loam
