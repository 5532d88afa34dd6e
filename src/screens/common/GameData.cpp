/*
 * Brings the game from launch to a usable save, and reports what went wrong on the way.
 * StartWithoutTitle applies the settings, loads the master tables, then runs OpenDatabase, which
 * loads the save or makes a new one. The settings come first because they choose the language that
 * the notices are written in. Writing goes through SaveGame, the first save of a new player
 * included.
 */
#include "screens/common/GameData.h"

#include <filesystem>

#include "database/core/DBModel.h"
#include "engine/Engine.h"
#include "framework/core/AppAudio.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppManager.h"
#include "framework/core/AppText.h"
#include "framework/core/DeviceUtil.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/services/APIManager.h"
#include "gamestate/services/NoticeManager.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

void ApplyStartupSettings() {
    DeviceUtil::SetScreenResolution(AppDef::ScreenBaseWidth);
    AppRes::InitAudio();
    APIManager::Instance().SetEncryptKey(AppModel::NetCryptKey());

    const SystemSetting& setting = AppModel::Instance().systemSetting();
    AppManager::SetSystemSound(setting);
    AppManager::SetDeviceSetting(setting);
    AppText::Instance().SetLanguage(setting.AppLanguage());
}

Routine OpenDatabase(bool* isSaveSetAside) {
    DBModel& database = DBModel::Instance().Initialize(AppModel::DataPath(), AppModel::CryptKey());
    // Load waits for the master tables, so the save is read with them in place.
    co_await database.WaitForMasterLoading();
    if (database.Load()) {
        // Lessons live in the configuration, and the save must not be sent back through those it has passed.
        if (!AppModel::Instance().IsConfigLoaded()) TutorialManager::Instance().DoneStepsProvenBy(database);
        co_return;
    }

    // With an error code, exists does not throw: a path that cannot be examined counts as no old
    // save.
    std::error_code unknown;
    const std::string slot = AppModel::DataPath() + FormatText(DBModel::SaveFileFormat, DBModel::DefaultSaveSlotNo);
    // Asked before SaveGame writes, since a file found afterwards could be the new one.
    if (isSaveSetAside) *isSaveSetAside = std::filesystem::exists(slot, unknown);
    AppModel::Instance().StartupDB();
    SaveGame();
}

Routine StartWithoutTitle() {
    AppManager::Instance();
    ApplyStartupSettings();
    // Started without the title, a screen has nothing to show while the tables load, so they load at once.
    DBModel::Instance().Initialize(AppModel::DataPath(), AppModel::CryptKey()).LoadMasters();
    if (AppModel::IsConfigSetAside())
        NoticeManager::Push(AppText::GetStr("msg_config_set_aside"), NoticeInfo::NoticeType::MostImpotant);
    // OpenDatabase writes this just when no save loads, so it has to start as false.
    bool isSaveSetAside = false;
    co_await OpenDatabase(&isSaveSetAside);
    if (isSaveSetAside)
        NoticeManager::Push(AppText::GetStr("msg_save_set_aside"), NoticeInfo::NoticeType::MostImpotant);
}

bool SaveGame() {
    DBModel& database = DBModel::Instance();
    if (database.Save()) return true;
    // The reason is read straight after the failed save, before another save can replace it.
    NoticeManager::Push(AppText::GetStr(FileUtil::FailureTextKey(database.LastSaveFailure())),
                        NoticeInfo::NoticeType::MostImpotant);
    return false;
}

std::string SecondCopyMessage() {
    // The language is set here because this can run before ApplyStartupSettings has done so.
    AppText::Instance().SetLanguage(AppModel::Instance().systemSetting().AppLanguage());
    return AppText::GetStr("msg_already_running");
}

}  // namespace loam
