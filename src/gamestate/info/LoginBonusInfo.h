// A login calendar that applies today.
#pragma once

#include "database/master/DBMBonus.h"

namespace loam {

struct LoginBonusInfo {
    RowPtr<DBMLoginBonus> bonus;
    // The rewards of all its days, in order; never empty.
    RowList<DBMLoginBonusDetail> details;
    // The calendar's day, from 1.
    int today = 0;
};

}  // namespace loam
