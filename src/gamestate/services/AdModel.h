// Keeps one rewarded and one full-screen advert loaded, says when one may be offered, and shows it with the music
// paused. The times of the last attempts go into dbt_ad_time, which the caller saves. First use it after the database
// has loaded. A kind whose load fails has no advert for the rest of the run.
#pragma once

#include "database/player/DBTProgress.h"
#include "engine/audio/Audio.h"
#include "framework/core/Singleton.h"
#include "gamestate/services/AdService.h"
#include "gamestate/services/NativeATT.h"

namespace loam {

class AdModel : public SingletonBase<AdModel> {
public:
    using AdType = DBTAdTime::AdType;

    // Calls back in a later frame, before the first adverts are loaded.
    AdModel& Startup(Action onInitialized);
    // Whether adverts may be personalised. Those that are loaded already are replaced.
    static void SetOptIn(bool isOptIn);

    // Answers at once, unless the player has yet to be asked.
    static void CheckATT(std::function<void(NativeATT::Status)> onComplete);
    static NativeATT::Status GetATTStatus();

    bool CanUseAd(AdType adType) const;
    bool CanUseInterstitialAd() const { return CanUseAd(AdType::Interstitial); }

    // After true the callback comes exactly once, in a later frame, also when the advert fails to show; Bind it to the
    // caller. After false it never comes. A rewarded attempt starts the cool-down either way.
    bool ShowRewardedAd(AdType adType, std::function<void(bool isEarned)> onCloseAd);
    bool ShowInterstitialAd(Action onCloseAd);

private:
    void OnInit() override;

    bool IsReady(AdType kind) const;
    void Load(AdType kind);
    void Show(AdType kind, std::function<void(bool isEarned)> onCloseAd);
    void UpsertAdTime(AdType adType);
    void PauseBGM();
    void ResumeBGM();

    std::map<AdType, std::shared_ptr<Advert>> m_Adverts;
    std::int64_t m_LastTimeAdView = 0;
    bool m_IsEarned = false;
    AudioClipPtr m_CurrentBGMClip;
    float m_CurrentBGMPlayTime = 0;
};

}  // namespace loam
