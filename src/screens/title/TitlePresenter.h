// Brings the game from a cold start to the home screen. The settings request runs beside the splash; when it fails,
// or no server is configured, the defaults and the device's clock serve. Only a forced update stops the start-up.
#pragma once

#include "framework/core/SceneLoader.h"
#include "framework/ui/popups/ConfirmPopup.h"
#include "framework/ui/popups/PrivacyPolicyPopup.h"
#include "screens/title/TitleView.h"
#include "screens/title/VersionCheckPopup.h"

namespace loam {

class TitlePresenter : public ScenePresenter<TitlePresenter> {
public:
    void OnStart() override;

    LOAM_FIELDS(IScenePresenter, titleView, privacyPolicyPopup, versionCheckPopup, confirmPopup)

protected:
    void Started() override;

private:
    void SetupEvent();
    Routine WaitForStartup(bool isTrackingDenied);
    Routine WaitForToU(bool isTrackingDenied);
    Routine WaitForCheckAppVerion();

    Handle<TitleView> titleView;
    Handle<PrivacyPolicyPopup> privacyPolicyPopup;
    Handle<VersionCheckPopup> versionCheckPopup;
    Handle<ConfirmPopup> confirmPopup;
    RoutineHandle m_CheckServerSetting;
};

}  // namespace loam
