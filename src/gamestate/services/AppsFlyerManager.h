// Install attribution, which follows the player's opt-in. It is started at most once a run, and what it learns has no
// effect on the game.
#pragma once

#include <memory>
#include <string>

#include "framework/core/Singleton.h"

namespace loam {

class AttributionService {
public:
    // A desktop reports nothing.
    static std::unique_ptr<AttributionService> MakeDesktop();
    virtual ~AttributionService() = default;

    virtual void Initialize(const std::string& developerKey, const std::string& storeId) = 0;
    virtual void Start() = 0;
    virtual void SetStopped(bool isStopped) = 0;
};

class AppsFlyerManager : public SingletonBehaviour<AppsFlyerManager> {
public:
    void InitializeAppsFlyer(bool isStop);
    void ChangeTrackingState(bool isAllowed);

private:
    void StartSDK();

    bool m_IsStartedSDK = false;
};

}  // namespace loam
