/*
 * Runs the advert model against a scripted service that logs the settings and loads it gets and
 * keeps the callbacks of a show for the test to fire. Start installs that service, opts in and
 * steps a frame; Show collects each answer in m_Results. The later tests check the cool-down
 * between attempts, a desktop with no service, and the question for tracking consent.
 */
#include <gmock/gmock.h>

#include "database/core/DBModel.h"
#include "framework/core/AppAudio.h"
#include "framework/core/Outside.h"
#include "framework/util/AppTime.h"
#include "gamestate/services/AdModel.h"
#include "support/EngineTest.h"
#include "support/RealTime.h"

namespace loam {
namespace {

using enum AdModel::AdType;

struct FakeAds : AdService {
    struct FakeAdvert : Advert {
        // The advert writes into the service through this reference, so the service must outlive
        // every advert it hands out.
        explicit FakeAdvert(FakeAds& service) : service(service) {}
        bool CanShow() override { return !wasShown; }
        void Show(Action onRewardEarned, Action onEnded) override {
            wasShown = true;
            service.reward = onRewardEarned;
            service.end = onEnded;
            // The callbacks are stored first, and then the end comes from inside Show itself,
            // before the model's own call has returned.
            if (service.failsToShow) onEnded();
        }
        FakeAds& service;
        bool wasShown = false;
    };

    void Initialize(Action onInitialized) override { onInitialized(); }
    void SetPersonalized(bool isAllowed) override { log += isAllowed ? "personal " : "impersonal "; }
    void Load(const Request& request, std::function<void(std::shared_ptr<Advert>)> onLoaded) override {
        log += request.isInterstitial ? "full " : "rewarded ";
        onLoaded(request.isInterstitial && !hasInterstitial ? nullptr : std::make_shared<FakeAdvert>(*this));
    }

    std::string log;
    bool hasInterstitial = true, failsToShow = false;
    Action reward, end;
};

struct AdModelTest : EngineTest {
    FakeAds& Start(bool hasInterstitial = true) {
        auto& service = InstallOutside<AdService, FakeAds>();
        // Must be set before Startup, since the first loads run there and in the step after it.
        service.hasInterstitial = hasInterstitial;
        AdModel::Instance().Startup([] { AdModel::SetOptIn(true); });
        Step();
        return service;
    }
    bool Show() {
        return AdModel::Instance().ShowRewardedAd(RewardedAd, [this](bool isEarned) { m_Results.push_back(isEarned); });
    }
    static bool CanUse() { return AdModel::Instance().CanUseAd(RewardedAd); }

    std::vector<bool> m_Results;
};

TEST_F(AdModelTest, TheOptInComesBeforeTheFirstLoadsAndAChangeReloadsWhatIsHeld) {
    FakeAds& service = Start(false);
    AdModel::SetOptIn(false);
    // The refused full-screen load left nothing held, so the change to impersonal reloads the
    // rewarded advert alone and the log has no second "full".
    EXPECT_EQ(service.log, "personal rewarded full impersonal rewarded ");
}

TEST_F(AdModelTest, AFullScreenAdvertNeverShows) {
    Start();
    EXPECT_FALSE(AdModel::Instance().CanUseInterstitialAd());
    EXPECT_FALSE(AdModel::Instance().ShowInterstitialAd([] { FAIL(); }));
    EXPECT_TRUE(CanUse());
}

TEST_F(AdModelTest, EveryShowGivesTheMusicBackAndAnswersOnceAFrameLater) {
    FakeAds& service = Start();
    AppRes::Play(AppRes::BGM::Home, true);
    ASSERT_TRUE(Eventually([&] { return Step(), Audio::MusicClip() != nullptr; }));
    // Moves the music off its start, so that a clip merely played anew would fail the position
    // check below.
    RunFor(2);
    const AudioClipPtr music = Audio::MusicClip();
    const float position = Audio::MusicPosition();

    ASSERT_TRUE(Show());
    EXPECT_EQ(Audio::MusicClip(), nullptr);
    // Five seconds of advert must not advance the saved music position.
    RunFor(5);
    service.reward();
    service.end();
    EXPECT_EQ(Audio::MusicClip(), music);
    EXPECT_FLOAT_EQ(Audio::MusicPosition(), position);
    EXPECT_TRUE(m_Results.empty());
    Step();

    service.failsToShow = true;
    // The show counts as started although it ended at once, so the call returns true and the
    // failure arrives as a false result.
    ASSERT_TRUE(Show());
    Step();
    EXPECT_EQ(Audio::MusicClip(), music);

    service.failsToShow = false;
    // With no music playing before the advert, none may start after it.
    Audio::StopMusic();
    ASSERT_TRUE(Show());
    service.end();
    Step(3);
    EXPECT_EQ(Audio::MusicClip(), nullptr);
    EXPECT_THAT(m_Results, testing::ElementsAre(true, false, false));
}

TEST_F(AdModelTest, TheCoolDownRunsFromTheLatestSavedAttempt) {
    // Row 1 is 59 seconds old and row 2 is 500. Row 2 alone would allow an advert, so the refusal
    // comes from the newer one, and one second more makes the 60 that suffice.
    DBModel::Instance().dbTAdTimeCache.Upsert({1, AppTime::UnixTime() - 59});
    DBModel::Instance().dbTAdTimeCache.Upsert({2, AppTime::UnixTime() - 500});
    Start();
    EXPECT_FALSE(CanUse());
    m_UnixSeconds += 1;
    EXPECT_TRUE(CanUse());
    Show();
    EXPECT_FALSE(CanUse());
}

TEST_F(AdModelTest, ADesktopHasNoAdvertsYetAnAttemptIsStamped) {
    bool isInitialized = false;
    AdModel::Instance().Startup([&] { isInitialized = true; });
    Step();
    EXPECT_TRUE(isInitialized);
    EXPECT_FALSE(CanUse());
    EXPECT_FALSE(Show());
    // The refused call still writes the current time to row 2.
    EXPECT_EQ(DBModel::Instance().dbTAdTimeCache.Find(2)->last_ut, AppTime::UnixTime());
}

TEST_F(AdModelTest, TrackingIsAskedForOnlyWhileUndecided) {
    using Status = NativeATT::Status;
    std::vector<Status> answers;
    const auto check = [&] { AdModel::CheckATT([&](Status status) { answers.push_back(status); }); };
    // Without a service the answer is NoCompatible, and it comes at once, ahead of the later
    // Denied.
    check();

    struct Undecided : NativeATT {
        Status GetTrackingAuthorizationStatus() override { return Status::NotDetermined; }
        void RequestTrackingAuthorization(std::function<void(Status)> onComplete) override { answer = onComplete; }
        std::function<void(Status)> answer;
    };
    auto& service = InstallOutside<NativeATT, Undecided>();
    check();
    service.answer(Status::Denied);
    EXPECT_THAT(answers, testing::ElementsAre(Status::NoCompatible, Status::Denied));
}

}  // namespace
}  // namespace loam
