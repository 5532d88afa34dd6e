// The application's state outside the player database: the saved configuration, what the server has tuned, and the
// stage that the home screen hands to the play screen. The configuration is loaded on first use, falls back to its
// defaults when it is missing or damaged, and is saved whole after every change. Nothing else outlives the run.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/info/ResAPISetting.h"
#include "gamestate/info/SaveData.h"

namespace loam {

class AppModel : public SingletonBase<AppModel> {
public:
    struct PlayAreaParams {
        // 0 when the home screen was entered from the title.
        int areaId = 0;
        int stageNo = 0;

        bool operator==(const PlayAreaParams&) const = default;
    };

    static constexpr std::string_view KeySaveData = "savedata";
    // Seconds between two review prompts, and the cool-down of a loot box that the server has not tuned.
    static constexpr int ReviewSpan = 90 * 24 * 3600;
    static constexpr int LootBoxInterval = 6 * 3600;

    AppModel();

    static std::string CryptKey();
    static std::string NetCryptKey();
    static std::string VersionString();
    // Ends in one "/".
    static std::string DataPath();
    // Every advert offer takes its free path.
    static constexpr bool IsFreeAd() { return true; }

    // Creates a new player's rows in the database, whose masters must be loaded.
    void StartupDB();

    // The held records themselves, good for the whole run. Whoever changes one in place saves it afterwards.
    SystemSetting& systemSetting() { return m_SaveData.systemSetting; }
    PrivacySetting& privacySetting() { return m_SaveData.privacySetting; }
    // Leaves the tutorial's steps as they are, so an old copy cannot undo them.
    void SaveSetting(const SystemSetting& setting);
    void SaveTutorialSteps(std::vector<int> steps);
    void SavePrivacySetting(const PrivacySetting& setting);
    bool IsAdsTracking() const { return m_SaveData.privacySetting.isAdsTracking; }
    bool IsFirebaseTracking() const { return m_SaveData.privacySetting.isFirebaseTracking; }
    bool IsAppsFlyerTracking() const { return m_SaveData.privacySetting.isAppsFlyerTracking; }
    // A stored configuration that cannot be read is moved aside, as it is, before anything is written over it.
    bool LoadConfig();
    // A write that fails tells the player with a notice, which says what they can do about it, as for the save.
    bool SaveConfig();
    // Whether this run began with the configuration that was stored. Without it, what the save proves of the tutorial
    // is taken from there.
    bool IsConfigLoaded() const { return m_IsConfigLoaded; }
    // Whether the stored configuration was damaged, so that this run began with the defaults and the player is told.
    static bool IsConfigSetAside();

    // Whether the player has agreed to the terms in their present version.
    bool IsAgreeTermsOfUse() const;
    void AgreeTermsOfUse();

    bool IsReviewable() const;
    bool IsNeedReviewPopup() const { return m_IsNeedReviewPopup; }
    void ReserveReview() { m_IsNeedReviewPopup = true; }
    void SaveReviewed();

    const PlayAreaParams& playAreaParams() const { return m_PlayAreaParams; }
    void SetPlayStage(int areaId, int stageNo) { m_PlayAreaParams = {areaId, stageNo}; }
    void SetFlowFromTitle() { SetPlayStage(0, 0); }
    bool IsFirstPlay() const { return m_PlayAreaParams.areaId == 0; }

    // Applies the values in their order. A bad version, a null entry or a repeated id raises RuleError; what came
    // before it stays.
    void SetServerSetting(const ResAPISetting& setting);
    // Whether the first version is above the second, going by digits and dots alone. 1.2.0 is above 1.2. Raises
    // RuleError unless both have two to four numbers.
    static bool IsUpdate(std::string_view limitVer, std::string_view appVer);
    const std::string& LatestVersion() const { return m_LatestVersion; }
    const std::string& LimitVersion() const { return m_LimitVersion; }
    bool IsAppUpdate() const { return m_IsAppUpdate; }
    bool IsNeedAppUpdate() const { return m_IsNeedAppUpdate; }
    int TermsOfUseVersion() const { return m_TermsOfUseVersion; }
    // Both in seconds.
    int AdInterval() const { return m_AdInterval; }
    int AdInterstitialInterval() const { return m_AdInterstitialInterval; }
    const std::map<int, LootBoxAd>& LootBoxAds() const { return m_LootBoxAds; }
    const std::map<int, TimeBonusSpan>& TimeBonusSpans() const { return m_TimeBonusSpans; }
    int ContinueGem() const { return m_ContinueGem; }

private:
    SaveData m_SaveData;
    bool m_IsConfigLoaded = false;
    bool m_IsNeedReviewPopup = false;
    PlayAreaParams m_PlayAreaParams;

    std::string m_LatestVersion;
    std::string m_LimitVersion;
    bool m_IsAppUpdate = false;
    bool m_IsNeedAppUpdate = false;
    int m_TermsOfUseVersion = 0;
    int m_AdInterval = 60;
    int m_AdInterstitialInterval = 600;
    std::map<int, LootBoxAd> m_LootBoxAds;
    std::map<int, TimeBonusSpan> m_TimeBonusSpans;
    int m_ContinueGem = 30;
};

}  // namespace loam
