#include "gamestate/services/ServerSettings.h"

#include "framework/core/AppConfig.h"
#include "framework/core/AppManager.h"
#include "framework/util/AppTime.h"
#include "framework/util/JsonParser.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/services/APIManager.h"

namespace loam {

Routine FetchServerSetting() {
    if (AppConfig::Current().URLBase.empty()) co_return;
    const auto request = APIManager::Get(APIDefine::ToUrl(API::Setting), true);
    request->Run();
    while (request->IsRunning()) co_await NextFrame();
    if (!APIDefine::IsSuccess(request->StatusCode())) co_return;

    ResAPISetting setting;
    try {
        setting = JsonParser::Decode<ResAPISetting>(request->ResponseJson());
    } catch (const JsonError&) {
        // Only a body that opened under the network key and reads as settings came from the server, so only then is
        // its clock believed.
        co_return;
    }
    if (request->ResponseUnixTime() > 0) AppTime::Instance().CalcServerTime(request->ResponseUnixTime());
    try {
        AppModel::Instance().SetServerSetting(setting);
    } catch (const std::runtime_error&) {  // NOLINT(bugprone-empty-catch)
        // Faulty settings must not keep anyone from playing. What was applied before the fault stays.
    }
    // The visit began on the corrected clock, so that the reminders come at the time of day that the player knows.
    AppManager::Instance().SetAppStartTime(AppTime::UnixTime());
}

}  // namespace loam
