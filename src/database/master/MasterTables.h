// Every master table. The game has one set, in DBModel; tools make their own.
#pragma once

#include "database/master/DBMArea.h"
#include "database/master/DBMBonus.h"
#include "database/master/DBMCharacter.h"
#include "database/master/DBMEnemy.h"
#include "database/master/DBMHero.h"
#include "database/master/DBMItem.h"
#include "database/master/DBMLootBox.h"
#include "database/master/DBMQuest.h"
#include "database/master/DBMSkill.h"
#include "database/master/DBMTalent.h"

namespace loam {

struct MasterTables {
    MasterTables();
    ~MasterTables();

    // The tables in the groups that load together in one frame.
    std::vector<std::vector<DBMasterTable*>> LoadSteps();
    std::vector<DBMasterTable*> AllMasters();
    // By a name such as "dbm_area"; null when there is no such table.
    DBMasterTable* FindMaster(std::string_view tableName);

    DBMLoginBonusCache dbMLoginBonusCache;
    DBMLoginBonusDetailCache dbMLoginBonusDetailCache;
    DBMTimeBonusCache dbMTimeBonusCache;
    DBMQuestCache dbMQuestCache;
    DBMLootBoxCache dbMLootBoxCache;
    DBMLootBoxDetailCache dbMLootBoxDetailCache;
    DBMCharacterCache dbMCharacterCache;
    DBMCharacterLvCache dbMCharacterLvCache;
    DBMCharacterRarityCache dbMCharacterRarityCache;
    DBMCharacterSkillCache dbMCharacterSkillCache;
    DBMSkillCache dbMSkillCache;
    DBMItemCache dbMItemCache;
    DBMAreaCache dbMAreaCache;
    DBMAreaStageCache dbMAreaStageCache;
    DBMAreaEnemyCache dbMAreaEnemyCache;
    DBMAreaDropCache dbMAreaDropCache;
    DBMEnemyCache dbMEnemyCache;
    DBMEnemyDropCache dbMEnemyDropCache;
    DBMHeroCache dbMHeroCache;
    DBMHeroSkillCache dbMHeroSkillCache;
    DBMTalentCache dbMTalentCache;
};

}  // namespace loam
