// Guards of one character and rarity that wait for room in the roster.
#pragma once

#include "database/master/DBMCharacter.h"
#include "database/player/DBTCharacter.h"

namespace loam {

struct CharaStockInfo {
    RowPtr<DBMCharacter> mChara;
    RowPtr<DBTCharacterStock> tCharaStock;
};

}  // namespace loam
