/*
 * Takes the app from the splash to the home scene. Started begins fetching the server settings and
 * wires the events; the end of the splash leads to the tracking question, and its answer starts
 * WaitForStartup. That routine runs its steps strictly in turn, then starts the services and loads
 * the home scene. The tracking answer is handed along to the terms popup and to StartServices.
 */
#include "screens/title/TitlePresenter.h"

#include "framework/core/AppManager.h"
#include "framework/core/AppText.h"
#include "framework/core/DeviceUtil.h"
#include "framework/core/ResManager.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/services/AdModel.h"
#include "gamestate/services/AppsFlyerManager.h"
#include "gamestate/services/FirebaseModel.h"
#include "gamestate/services/ServerSettings.h"
#include "gamestate/services/UMPManager.h"
#include "screens/common/BrowserNotice.h"
#include "screens/common/GameData.h"
#include "screens/home/HomePresenter.h"

namespace loam {

LOAM_REGISTER(TitlePresenter);

namespace {

// Returns at once for a view that is not showing, so callers may wait on a popup they never
// opened.
Routine WaitForClose(Handle<UIView> view) {
    while (view->IsVisible()) co_await NextFrame();
}

void StartServices(bool isTrackingDenied) {
    AppModel& app = AppModel::Instance();
    if (isTrackingDenied) {
        // The change is made to a local copy and takes effect only through the save below, which
        // comes before the tracking choices are read.
        PrivacySetting setting = app.privacySetting();
        setting.SetDeniedAdTracking();
        app.SavePrivacySetting(setting);
    }
    FirebaseModel::SetOptInAnalytics(app.IsFirebaseTracking());
    AppsFlyerManager::Instance().InitializeAppsFlyer(!app.IsAppsFlyerTracking());
    FirebaseModel::OptInPushNotification(true);
    // The choice is read when the callback runs, not when startup is requested.
    AdModel::Instance().Startup([] { AdModel::SetOptIn(AppModel::Instance().IsAdsTracking()); });
    FirebaseModel::LogEventOnAppOpen();
}

}  // namespace

void TitlePresenter::Started() {
    AppManager::Instance();
    if (IsStartStandAlone()) ApplyStartupSettings();
    SetupEvent();
    // Kept so that WaitForStartup can poll it; the fetch runs on while the splash plays.
    m_CheckServerSetting = StartRoutine(FetchServerSetting());
}

void TitlePresenter::SetupEvent() {
    titleView->onCompleteSplash.Add(*this, [this] {
        AdModel::CheckATT(Bind(*this, [this](NativeATT::Status status) {
            // Only an outright denial counts as one; any other status passes false.
            StartRoutine(WaitForStartup(status == NativeATT::Status::Denied));
        }));
    });
    versionCheckPopup->onOpenStorePage.Add(*this, OpenAndTell(AppManager::ShowStorePage));
    privacyPolicyPopup->onShowPrivacyPolicy.Add(
        *this, OpenAndTell(AppManager::ShowPrivacyPolicy, AppManager::PrivacyPolicyFile));
}

void TitlePresenter::OnStart() {
    DeviceUtil::SetFrameRate(DeviceUtil::FPSOutGame);
    titleView->Show();
    titleView->Lock();
    privacyPolicyPopup->OnChangeLanguage(AppText::Instance().language());
    SetLoadProgress(1);
}

Routine TitlePresenter::WaitForStartup(bool isTrackingDenied) {
    ResManager::Instance();
    while (m_CheckServerSetting.IsRunning()) co_await NextFrame();

    // Started and then polled once a frame, so Firebase is not checked until this has ended.
    UMPManager::Instance().Concent();
    while (UMPManager::Instance().IsRunning()) co_await NextFrame();
    FirebaseModel::Instance().CheckReady();
    while (!FirebaseModel::Instance().IsReadyChecked()) co_await NextFrame();

    // Before the terms, which are asked again with the rest of what the configuration held.
    if (AppModel::IsConfigSetAside()) {
        confirmPopup->ShowMessage(titleView, AppText::GetStr("msg_config_set_aside"));
        co_await WaitForClose(confirmPopup);
    }
    co_await WaitForToU(isTrackingDenied);
    co_await WaitForCheckAppVerion();

    // Lives in the coroutine's frame, so the pointer stays valid while OpenDatabase is suspended.
    bool isSaveSetAside = false;
    co_await OpenDatabase(&isSaveSetAside);
    if (isSaveSetAside) {
        confirmPopup->ShowMessage(titleView, AppText::GetStr("msg_save_set_aside"));
        co_await WaitForClose(confirmPopup);
    }

    StartServices(isTrackingDenied);
    AppModel::Instance().SetFlowFromTitle();
    SceneLoader::Load<HomePresenter>("Home");
}

Routine TitlePresenter::WaitForToU(bool isTrackingDenied) {
    co_await NextFrame();
    if (AppModel::Instance().IsAgreeTermsOfUse()) co_return;
    privacyPolicyPopup->ShowAgree(titleView, AppModel::Instance().privacySetting(), isTrackingDenied,
                                  [](const PrivacySetting& setting) {
                                      // Saved first, so that the agreement is not recorded ahead
                                      // of the choices made with it.
                                      AppModel::Instance().SavePrivacySetting(setting);
                                      AppModel::Instance().AgreeTermsOfUse();
                                  });
    co_await WaitForClose(privacyPolicyPopup);
}

Routine TitlePresenter::WaitForCheckAppVerion() {
    co_await NextFrame();
    // Tested first, so a required update wins when both conditions hold. When neither does, no
    // popup opens here and the wait below ends at once.
    if (AppModel::Instance().IsNeedAppUpdate())
        versionCheckPopup->ShowNeedUpate(titleView);
    else if (AppModel::Instance().IsAppUpdate())
        versionCheckPopup->ShowUpdate(nullptr);
    co_await WaitForClose(versionCheckPopup);
}

}  // namespace loam
