/*
 * Checks what the game settles right after a restart: the language of the message for a second
 * running copy, and which lessons count as done. Each test puts settings, files or a save in
 * place, calls Restart() so that they are read anew, and compares the outcome. The expected
 * messages come straight from the language files, not through the code being tested.
 */
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "gamestate/GameStateTest.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/common/GameData.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class GameDataTest : public EngineTest {
protected:
    static std::string TextOf(std::string_view file, std::string_view key) {
        return nlohmann::json::parse(Resources::Read(fmt::format("Database/lang/game_text_{}", file)).value())
            .at(key)
            .get<std::string>();
    }
};

// It is asked before any scene, so it finds the language by itself.
TEST_F(GameDataTest, ASecondCopyIsToldInTheSavedLanguageOrElseInTheSystems) {
    m_Environment.locale = "es-ES";
    Restart();
    const std::string spanish = TextOf("es", "msg_already_running");
    // Without this, a blank entry would match a blank message.
    ASSERT_FALSE(spanish.empty());
    EXPECT_EQ(SecondCopyMessage(), spanish);

    SystemSetting setting = AppModel::Instance().systemSetting();
    // Differs from the Spanish locale still set above, so only the saved setting can produce this
    // text.
    setting.SetAppLanguage(AppRes::Language::Japanese);
    AppModel::Instance().SaveSetting(setting);
    Restart();
    EXPECT_EQ(SecondCopyMessage(), TextOf("ja", "msg_already_running"));
}

using GameDataLessonsTest = GameStateTest;
using namespace TutorialManagerExtension;

// The lessons live in the configuration, apart from the save, and may be lost without it.
TEST_F(GameDataLessonsTest, ASaveKeepsTheLessonsItHasPassedWhenTheConfigurationIsLost) {
    AreaModel::Instance().UnlockAreas();
    const int firstArea = Db().dbTAreaCache.GetAllRecords().front()->area_id;
    AreaModel::Instance().ClearStage(firstArea, 1, 3);
    ASSERT_TRUE(Db().Save());
    const std::string preferences = AppModel::DataPath() + "preferences.json";

    for (const bool isDamaged : {false, true}) {
        // A lone brace leaves a file that exists but cannot be parsed, unlike the removed one.
        if (isDamaged)
            Files::WriteAtomically(preferences, "{");
        else
            std::filesystem::remove(preferences);
        Restart();
        StartRoutineOn(Spawn("<Object/>"), OpenDatabase());
        // The database opens in a routine, which needs frames to finish.
        Step(12);
        ASSERT_EQ(Db().dbTAreaCache.RecordCount(), 1);
        EXPECT_EQ(AppModel::IsConfigSetAside(), isDamaged);
        EXPECT_TRUE(IsDone(TutorialStep::Play_Victory));
        // The stage won vouches for the victory lesson, not for this one.
        EXPECT_FALSE(IsDone(TutorialStep::Play_Merge));
    }

    // A configuration that was read is the truth, whatever the save shows.
    AppModel::Instance().SaveTutorialSteps({});
    Restart();
    StartRoutineOn(Spawn("<Object/>"), OpenDatabase());
    Step(12);
    ASSERT_EQ(Db().dbTAreaCache.RecordCount(), 1);
    // The saved list is empty, so the won stage must not mark even this lesson.
    EXPECT_FALSE(IsDone(TutorialStep::Introduction));
}

}  // namespace
}  // namespace loam
