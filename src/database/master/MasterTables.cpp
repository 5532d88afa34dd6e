#include "database/master/MasterTables.h"

namespace loam {

// Out of line, so that the code that reads JSON is compiled here and not in every user of a table.
MasterTables::MasterTables() = default;
MasterTables::~MasterTables() = default;

std::vector<std::vector<DBMasterTable*>> MasterTables::LoadSteps() {
    return {
        {&dbMLoginBonusCache, &dbMLoginBonusDetailCache},
        {&dbMTimeBonusCache, &dbMQuestCache},
        {&dbMLootBoxCache, &dbMLootBoxDetailCache},
        {&dbMCharacterCache, &dbMCharacterLvCache, &dbMCharacterRarityCache, &dbMCharacterSkillCache},
        {&dbMSkillCache, &dbMItemCache},
        {&dbMAreaCache, &dbMAreaStageCache, &dbMAreaEnemyCache, &dbMAreaDropCache},
        {&dbMEnemyCache, &dbMEnemyDropCache},
        {&dbMHeroCache, &dbMHeroSkillCache, &dbMTalentCache},
    };
}

std::vector<DBMasterTable*> MasterTables::AllMasters() {
    std::vector<DBMasterTable*> tables;
    for (const auto& step : LoadSteps()) tables.insert(tables.end(), step.begin(), step.end());
    return tables;
}

DBMasterTable* MasterTables::FindMaster(std::string_view tableName) {
    for (DBMasterTable* table : AllMasters())
        if (table->TableFileName() == tableName) return table;
    return nullptr;
}

}  // namespace loam
