// Settings, privacy choices, help and sharing.
#include "framework/core/AppConfig.h"
#include "framework/core/AppManager.h"
#include "framework/core/AppText.h"
#include "framework/ui/popups/ConfigPopup.h"
#include "framework/ui/popups/HelpPopup.h"
#include "framework/ui/popups/PrivacyPolicyPopup.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/services/AdModel.h"
#include "gamestate/services/AppsFlyerManager.h"
#include "gamestate/services/FirebaseModel.h"
#include "gamestate/services/SocialShareManager.h"
#include "screens/common/BrowserNotice.h"
#include "screens/common/GameData.h"
#include "screens/home/HomePresenter.h"
#include "screens/home/HomeView.h"
#include "screens/home/debug/DebugPopup.h"

namespace loam {

// Opens the settings, privacy, help and share views from the home and passes the player's choices
// on to the app. A settings change is applied by OnChangeSetting and stored through a separate
// callback given to the popup. Privacy choices are compared with those held at opening, and only
// what differs reaches the services. Sharing also counts towards quests.
void HomePresenter::DescribeSystem(FieldList& fields) {
    LOAM_ADD_FIELDS(fields, configPopup, privacyPolicyPopup, helpPopup, debugPopup);
}

void HomePresenter::SetupSystemEvent() {
    homeView->onShowConfig.Add(*this, [this] { OnShowConfig(); });
    homeView->onShowPrivacy.Add(*this, [this] { OnShowPrivacyPolicy(); });
    homeView->onShowHelp.Add(*this, [this] { helpPopup->ShowHelp(homeView); });
    homeView->onShowDevPage.Add(*this, OpenAndTell(AppManager::ShowStoreDeveloperPage, AppManager::DeveloperPageFile));
    homeView->onShare.Add(*this, [this] { OnShare(); });
    // Applies a change to the running app; storing it is left to the callback that OnShowConfig
    // hands over.
    configPopup->onChangeSetting.Add(*this, std::bind_front(&HomePresenter::OnChangeSetting, this));
    privacyPolicyPopup->onShowPrivacyPolicy.Add(
        *this, OpenAndTell(AppManager::ShowPrivacyPolicy, AppManager::PrivacyPolicyFile));
}

void HomePresenter::OnShowConfig() {
    configPopup->ShowConfig(homeView, AppModel::Instance().systemSetting(),
                            [](const SystemSetting& setting) { AppModel::Instance().SaveSetting(setting); });
}

void HomePresenter::OnChangeSetting(const SystemSetting& setting, bool isDeviceSetting) {
    AppManager::SetSystemSound(setting);
    // The views are told only when the language really differs. The text goes first, so that what
    // SetViewLanguage brings up to date finds the new strings.
    if (const AppRes::Language language = setting.AppLanguage(); language != AppText::Instance().language()) {
        AppText::Instance().SetLanguage(language);
        SetViewLanguage(language);
    }
    if (isDeviceSetting) AppManager::SetDeviceSetting(setting);
}

void HomePresenter::OnShowPrivacyPolicy() {
    // Kept by value and copied into the callback, so the comparison is with the choices as they
    // stood when the popup opened.
    const PrivacySetting previous = AppModel::Instance().privacySetting();
    const bool isDenied = AdModel::GetATTStatus() == NativeATT::Status::Denied;
    privacyPolicyPopup->ShowSetting(homeView, previous, isDenied, [this, previous](const PrivacySetting& setting) {
        // Unchanged choices cause no save and no call to a service.
        if (!setting.IsDiff(previous)) return;
        AppModel::Instance().SavePrivacySetting(setting);
        // Each service hears only of its own switch: turning off just the advert tracking saves,
        // calls AdModel and leaves the other two alone.
        if (setting.isAdsTracking != previous.isAdsTracking) {
            AdModel::SetOptIn(setting.isAdsTracking);
            // Asked after the opt-in has changed, since that can alter whether adverts may be
            // offered.
            homeView->RefreshTimeBonus(CanUseAdOffer());
            homeView->SetReadyAds(CanUseAdOffer());
        }
        if (setting.isFirebaseTracking != previous.isFirebaseTracking)
            FirebaseModel::SetOptInAnalytics(setting.isFirebaseTracking);
        if (setting.isAppsFlyerTracking != previous.isAppsFlyerTracking)
            AppsFlyerManager::Instance().ChangeTrackingState(setting.isAppsFlyerTracking);
    });
}

void HomePresenter::OnShare() {
    const std::string message = AppRes::ToFormat(AppRes::Str::share_def_msg, AppConfig::Current().ProductName);
    // The quest is counted in the callback, then saved, and only then is the notice mark worked
    // out, so it includes a quest that this share completed.
    SocialShareManager::Instance().ShareScreen(*this, message, "", [this] {
        QuestModel::OnShareApp();
        SaveGame();
        homeView->SetVisibleQuestNotice(QuestModel::Instance().IsExistAchieved());
    });
}

}  // namespace loam
