/*
 * Passes the player's choice to the attribution service and starts it on the first permission,
 * whether that comes at initialisation or later. Initialisation happens even when tracking is
 * stopped, so that a later opt-in only has to start it.
 */
#include "gamestate/services/AppsFlyerManager.h"

#include "framework/core/AppConfig.h"
#include "framework/core/Outside.h"

namespace loam {
namespace {

class DesktopAttribution final : public AttributionService {
public:
    void Initialize(const std::string&, const std::string&) override {}
    void Start() override {}
    void SetStopped(bool) override {}
};

}  // namespace

std::unique_ptr<AttributionService> AttributionService::MakeDesktop() {
    return std::make_unique<DesktopAttribution>();
}

void AppsFlyerManager::InitializeAppsFlyer(bool isStop) {
    Outside<AttributionService>().Initialize(AppConfig::Current().AppsFlyerDevKey, AppConfig::Current().AppleID);
    if (!isStop) StartSDK();
}

void AppsFlyerManager::ChangeTrackingState(bool isAllowed) {
    Outside<AttributionService>().SetStopped(!isAllowed);
    if (isAllowed) StartSDK();
}

void AppsFlyerManager::StartSDK() {
    // The exchange sets the flag and returns its old value, so repeated opt-ins reach Start once.
    if (!std::exchange(m_IsStartedSDK, true)) Outside<AttributionService>().Start();
}

}  // namespace loam
