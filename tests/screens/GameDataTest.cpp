#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "gamestate/models/AppModel.h"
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
    ASSERT_FALSE(spanish.empty());
    EXPECT_EQ(SecondCopyMessage(), spanish);

    SystemSetting setting = AppModel::Instance().systemSetting();
    setting.SetAppLanguage(AppRes::Language::Japanese);
    AppModel::Instance().SaveSetting(setting);
    Restart();
    EXPECT_EQ(SecondCopyMessage(), TextOf("ja", "msg_already_running"));
}

}  // namespace
}  // namespace loam
