// The fixture of every test that needs a player: the real master tables and the data of a first start, with party 1
// current, as the home screen finds them. The six guards have the uids 1 to 6, which are also their kinds and slots.
#pragma once

#include <string_view>

#include "database/core/DBModel.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/UserModel.h"
#include "support/EngineTest.h"

namespace loam {

class GameStateTest : public virtual EngineTest {
protected:
    static constexpr int Hour = 3600, Day = 24 * Hour;

    GameStateTest() { StartGame(); }

    // Saves, ends the run and starts another from what is on disk.
    void RestartGame() {
        ASSERT_TRUE(Db().Save());
        Restart();
        StartGame();
    }

    // Replaces a master table by a JSON array, for this run. Records made earlier keep their old rows.
    static void SetMaster(std::string_view tableName, std::string_view json) {
        Db().FindMaster(tableName)->ImportJson(json, JsonMode::Strict);
    }

    static DBModel& Db() { return DBModel::Instance(); }
    static RowPtr<DBTUser> User() { return UserModel::Instance().GetUser(); }
    static CharacterModel& Characters() { return CharacterModel::Instance(); }

private:
    static void StartGame() {
        Db().Initialize(AppModel::DataPath(), AppModel::CryptKey()).LoadMasters();
        if (!Db().Load()) AppModel::Instance().StartupDB();
        Characters().Startup().ApplyCurrentParty(User()->party_no);
    }
};

}  // namespace loam
