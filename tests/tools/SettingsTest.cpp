/*
 * Checks that the settings which the content tool seals come back unchanged through the game's own
 * decoding, and that settings with an unknown member or a null in a list are refused.
 */
#include "contenttool/Settings.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/services/APIManager.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using SettingsToolTest = EngineTest;

TEST_F(SettingsToolTest, TheGameOpensItsBodyAndFaultySettingsAreRefused) {
    const std::string project = AppModel::DataPath(), file = project + "settings.json";
    Files::WriteAtomically(project + "config/app.json", *Resources::Read("app"));
    // AESDecode below has to work with the same key that the settings were sealed with, so the key
    // is set before anything is decoded.
    APIManager::Instance().SetEncryptKey(AppModel::NetCryptKey());

    Files::WriteAtomically(file, R"({"cng": 50})");
    EXPECT_EQ(APIManager::AESDecode(SealSettings(project, file)), R"({"cng": 50})");
    for (const char* faulty : {R"({"gnc": 50})", R"({"tbs": [null]})"}) {
        Files::WriteAtomically(file, faulty);
        EXPECT_THROW(SealSettings(project, file), ContentError) << faulty;
    }
}

}  // namespace
}  // namespace loam
