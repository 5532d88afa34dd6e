// An enemy with the row that places it in an area.
#pragma once

#include "database/master/DBMArea.h"
#include "database/master/DBMEnemy.h"

namespace loam {

struct EnemyInfo {
    RowPtr<DBMEnemy> mEnemy;
    RowPtr<DBMAreaEnemy> mAreaEnemy;
};

}  // namespace loam
