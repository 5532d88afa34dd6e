/*
 * Loads the game's packed master tables as a routine spread over frames, and checks what happens
 * when one is absent or damaged. Overlays replace single resources for a test, so the real tables
 * serve for the rest. An absent table is tolerated and stays empty, while a damaged one stops the
 * application before anything can be saved. Reward descriptions are tested on small tables
 * imported by hand.
 */
#include <gmock/gmock.h>

#include "database/core/DBModel.h"
#include "database/master/RewardInfo.h"
#include "engine/resources/Resources.h"
#include "framework/core/AppConfig.h"
#include "framework/core/AppText.h"
#include "framework/util/CryptUtil.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class MasterLoadingTest : public EngineTest {
protected:
    static std::string Key() { return AppConfig::Current().CryptKey(); }
    static DBModel& Initialize() { return DBModel::Instance().Initialize(Env().dataFolder + "/", Key()); }
    void StartLoading() {
        StartRoutineOn(DBModel::Instance(),
                       DBModel::Instance().WaitForMasterLoading([this](bool) { ++m_Completions; }));
    }

    int m_Completions = 0;
};

TEST_F(MasterLoadingTest, ThePackedTablesLoadOverNineFramesAndOnlyOnce) {
    // Started before the model has its folder and key, this loads nothing.
    StartLoading();
    DBModel& db = Initialize();
    EXPECT_FALSE(db.dbMLoginBonusCache.IsMaster());

    StartLoading();
    // The routine runs up to its first pause when it is started, so the first table is there
    // without a step. With the 7 frames and the 1 below that makes nine.
    EXPECT_TRUE(db.dbMLoginBonusCache.IsMaster());
    EXPECT_FALSE(db.dbMQuestCache.IsMaster());
    Step(7);
    EXPECT_TRUE(db.dbMTalentCache.IsMaster());
    EXPECT_FALSE(db.IsLoadMasters());
    Step();
    EXPECT_TRUE(db.IsLoadMasters());
    EXPECT_EQ(Resources::List("Database/encmaster").size(), db.AllMasters().size());

    StartLoading();
    Step(10);
    // Three starts, but one report of completion.
    EXPECT_EQ(m_Completions, 1);
}

TEST_F(MasterLoadingTest, AMissingTableStaysEmpty) {
    // An overlay of nullopt hides the resource.
    Resources::Overlay("Database/encmaster/dbm_skill", std::nullopt);
    DBModel& db = Initialize();
    db.LoadMasters();
    EXPECT_TRUE(db.IsLoadMasters());
    EXPECT_EQ(db.dbMSkillCache.GetFirst(), nullptr);
    EXPECT_NE(db.dbMItemCache.GetFirst(), nullptr);
}

TEST_F(MasterLoadingTest, ADamagedTableStopsTheStartAndLeavesTheSaveAlone) {
    // In turn: text that is no envelope, a table sealed with a different key, an object where an
    // array belongs, and two rows with one key.
    for (const std::string& damaged :
         {std::string("?"), CryptData::SealWrapped(AppConfig::Current().NetCryptKey(), "[]"),
          CryptData::SealWrapped(Key(), "{}"), CryptData::SealWrapped(Key(), R"([{"item_id":1},{"item_id":1}])")}) {
        // Each round needs a fresh model and application, or the abort message of the round before
        // would satisfy the check.
        Restart();
        Resources::Overlay("Database/encmaster/dbm_item", damaged);
        AppText::Instance().SetLanguage(AppRes::Language::Spanish);
        DBModel& db = Initialize();
        StartLoading();
        Step(10);
        EXPECT_THAT(Application::Current().abortMessage.value_or(""), testing::HasSubstr("no se pudo cargar dbm_item"));
        // Taking the errors also empties the list, so each round counts its own.
        EXPECT_EQ(TakeErrors().size(), 1u);
        EXPECT_FALSE(db.IsLoadMasters());
        // Saving is refused while the masters are not loaded.
        EXPECT_FALSE(db.Save());
    }
    EXPECT_EQ(m_Completions, 0);
}

TEST_F(MasterLoadingTest, ARewardIsOfItsHighestKindOnly) {
    Resources::Overlay("Database/lang/game_text_en",
                       R"({"name_gold":"Gold","name_gem":"Gem","format_x_num":" x{0}","hoe":"Hoe","bram":"Bram"})");
    DBModel::Instance().dbMItemCache.ImportJson(R"([{"item_id":1,"name_key":"hoe"}])");
    DBModel::Instance().dbMCharacterCache.ImportJson(R"([{"character_id":3,"name_key":"bram"}])");
    // Gems outrank an item, an item a character, and a character gold. The first row has all of
    // them and shows its 5 gems. Item 9 is not in the table, so its name is empty and the amount
    // stands alone.
    const std::pair<RewardInfo, const char*> cases[] = {
        {{1, 2, 3, 4, 100, 5}, "Gem x5"},        {{1, 2, 3, 4, 100, 0}, "Hoe x2"},
        {{0, 2, 3, 4, 100, 0}, "Bram"},          {RewardInfo::CreateByGold(100), "Gold x100"},
        {RewardInfo::CreateByItem(9, 2), " x2"}, {RewardInfo::empty, ""}};
    for (const auto& [reward, description] : cases) EXPECT_EQ(reward.GetDesctiption(), description);
    // The reward names character 3 as well, but its item outranks it.
    EXPECT_EQ(cases[1].first.GetCharacter(), nullptr);
}

}  // namespace
}  // namespace loam
