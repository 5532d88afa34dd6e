// Every player table, and the text that holds them inside the envelope of a save file.
#pragma once

#include "database/master/MasterTables.h"
#include "database/player/DBTArea.h"
#include "database/player/DBTCharacter.h"
#include "database/player/DBTItem.h"
#include "database/player/DBTProgress.h"
#include "database/player/DBTTalent.h"
#include "database/player/DBTUser.h"

namespace loam {

struct PlayerTables {
    // There is no migration: a text of any other version does not load.
    static constexpr int DBVersion = 0x20240229;

    std::string ExportTables() const;
    // Takes all tables and the uid counter together, or throws a std::runtime_error and changes nothing. The tables of
    // the user, the heroes, the guards and the parties must be there. Another table that the text lacks keeps its rows,
    // except for the items, which are emptied. With the masters, the hero in use must be one of theirs and the stages
    // of an area they know must lie on its levels.
    void LoadTables(std::string_view json, const MasterTables* masters = nullptr);

    DBTUserCache dbTUserCache;
    DBTHeroCache dbTHeroCache;
    DBTCharacterCache dbTCharacterCache;
    DBTCharacterStockCache dbTCharacterStockCache;
    DBTPartyCache dbTPartyCache;
    DBTTalentCache dbTTalentCache;
    DBTTalentBuffCache dbTTalentBuffCache;
    DBTItemCache dbTItemCache;
    DBTAreaCache dbTAreaCache;
    DBTQuestCache dbTQuestCache;
    DBTLoginBonusCache dbTLoginBonusCache;
    DBTRewardTimeCache dbTRewardTimeCache;
    DBTAdTimeCache dbTAdTimeCache;
};

}  // namespace loam
