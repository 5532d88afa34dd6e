/*
 * An advert goes round in a circle: Load stores what the service returns in m_Adverts, Show plays
 * it, and its end resumes the music, loads the next of that kind and reports to the caller.
 * CanUseAd applies the waiting times, but the show methods check only readiness, so a caller that
 * wants the intervals kept must ask first. The last view time is shared by the kinds. The earned
 * flag and the paused clip exist once, so only one show may be under way at a time.
 */
#include "gamestate/services/AdModel.h"

#include "database/core/DBModel.h"
#include "framework/core/AppConfig.h"
#include "framework/core/Outside.h"
#include "framework/core/SoundPlayer.h"
#include "framework/util/AppTime.h"
#include "framework/util/TimeEvent.h"
#include "gamestate/models/AppModel.h"

namespace loam {
namespace {

constexpr AdModel::AdType Kinds[] = {AdModel::AdType::RewardedAd, AdModel::AdType::Interstitial};

DBTAdTimeCache& AdTimes() {
    return DBModel::Instance().dbTAdTimeCache;
}

}  // namespace

void AdModel::OnInit() {
    // The newest time of any kind restores the shared cool-down after a restart; without rows it
    // stays 0.
    for (const auto& row : AdTimes().GetAllRecords()) m_LastTimeAdView = std::max(m_LastTimeAdView, row->last_ut);
}

AdModel& AdModel::Startup(Action onInitialized) {
    const Action begin = [this, onInitialized = std::move(onInitialized)] {
        if (onInitialized) onInitialized();
        for (const AdType kind : Kinds) Load(kind);
    };
    // The delay takes the start out of the service's callback, which the desktop service makes
    // while Initialize is still running.
    Outside<AdService>().Initialize(
        Bind(*this, [this, begin] { StartRoutineOn(*this, TimeEvent::DelayAction(1, begin)); }));
    return *this;
}

void AdModel::SetOptIn(bool isOptIn) {
    Outside<AdService>().SetPersonalized(isOptIn);
    if (!ExistInstance()) return;
    // Walks the fixed list and not m_Adverts, because Load erases from that map. A kind that holds
    // no advert is left alone.
    for (const AdType kind : Kinds)
        if (Instance().m_Adverts.contains(kind)) Instance().Load(kind);
}

void AdModel::CheckATT(std::function<void(NativeATT::Status)> onComplete) {
    // An empty callback is replaced here, so both branches can use it unchecked.
    if (!onComplete) onComplete = [](NativeATT::Status) {};
    if (const NativeATT::Status status = GetATTStatus(); status == NativeATT::Status::NotDetermined)
        Outside<NativeATT>().RequestTrackingAuthorization(std::move(onComplete));
    else
        onComplete(status);
}

NativeATT::Status AdModel::GetATTStatus() {
    return Outside<NativeATT>().GetTrackingAuthorizationStatus();
}

bool AdModel::CanUseAd(AdType adType) const {
    const AppModel& app = AppModel::Instance();
    const std::int64_t now = AppTime::UnixTime();
    // An interstitial has to pass its own interval and the shared one. With AdInterstitialInterval
    // 300 and AdInterval 60, a time of 100 after an interstitial allows a rewarded advert but not
    // another interstitial.
    if (adType == AdType::Interstitial) {
        const auto last = AdTimes().Find(static_cast<int>(adType));
        if (last && now - last->last_ut < app.AdInterstitialInterval()) return false;
    }
    return now - m_LastTimeAdView >= app.AdInterval() && IsReady(adType);
}

bool AdModel::ShowRewardedAd(AdType adType, std::function<void(bool)> onCloseAd) {
    // The time is filed under the caller's kind, though the advert shown is always the rewarded
    // one.
    UpsertAdTime(adType);
    if (!IsReady(AdType::RewardedAd)) return false;
    Show(AdType::RewardedAd, std::move(onCloseAd));
    return true;
}

bool AdModel::ShowInterstitialAd(Action onCloseAd) {
    // Checked before the time is noted, so an attempt without an advert starts no cool-down here.
    if (!IsReady(AdType::Interstitial)) return false;
    UpsertAdTime(AdType::Interstitial);
    Show(AdType::Interstitial, [onCloseAd = std::move(onCloseAd)](bool) {
        if (onCloseAd) onCloseAd();
    });
    return true;
}

bool AdModel::IsReady(AdType kind) const {
    if (kind == AdType::Interstitial && AppModel::IsFreeAd()) return false;
    const auto held = m_Adverts.find(kind);
    return held != m_Adverts.end() && held->second->CanShow();
}

void AdModel::Load(AdType kind) {
    // The old advert goes first, so the kind counts as not ready until the service answers, and
    // stays so if the answer is null.
    m_Adverts.erase(kind);
    const AppConfig& config = AppConfig::Current();
    const bool isInterstitial = kind == AdType::Interstitial;
    const std::string& unit =
        isInterstitial ? config.AdMob_InterstitialAd_AndroidId : config.AdMob_RewardedAd_AndroidId;
    Outside<AdService>().Load({isInterstitial, unit, "mobile game"},
                              Bind(*this, [this, kind](std::shared_ptr<Advert> advert) {
                                  if (advert) m_Adverts[kind] = std::move(advert);
                              }));
}

void AdModel::Show(AdType kind, std::function<void(bool)> onCloseAd) {
    PauseBGM();
    // The flag is shared by all shows, so a reward from an earlier one would otherwise count for
    // this one.
    m_IsEarned = false;
    // The reward may be announced just after the close, so the caller hears a frame later.
    const Action report = [this, onCloseAd = std::move(onCloseAd)] {
        if (onCloseAd) onCloseAd(m_IsEarned);
    };
    const Action onEnded = [this, kind, report] {
        ResumeBGM();
        Load(kind);
        StartRoutineOn(*this, TimeEvent::DelayAction(1, report));
    };
    // The copy keeps an advert that ends at once alive until it has returned.
    const std::shared_ptr<Advert> advert = m_Adverts.at(kind);
    advert->Show(Bind(*this, [this] { m_IsEarned = true; }), Bind(*this, onEnded));
}

void AdModel::UpsertAdTime(AdType adType) {
    m_LastTimeAdView = AppTime::UnixTime();
    AdTimes().Upsert({static_cast<int>(adType), m_LastTimeAdView});
}

void AdModel::PauseBGM() {
    // Clip and position are noted before the stop, since ResumeBGM restarts the track from them.
    m_CurrentBGMClip = Audio::MusicClip();
    m_CurrentBGMPlayTime = Audio::MusicPosition();
    if (m_CurrentBGMClip) SoundPlayer::StopSound(SoundPlayer::Track::BGM);
}

void AdModel::ResumeBGM() {
    // The exchange empties the stored clip, so the model does not hold on to it after the resume.
    SoundPlayer::PlaySound(std::exchange(m_CurrentBGMClip, nullptr), SoundPlayer::Track::BGM, true,
                           m_CurrentBGMPlayTime);
}

}  // namespace loam
