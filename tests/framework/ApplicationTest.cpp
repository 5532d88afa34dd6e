/*
 * Checks the application layer, from scene changes, pauses and reminders to reviews, links, sound,
 * input and the frame rate display. Tests replace resources with Resources::Overlay and outside
 * services with fakes, advance frames or the clock by hand, and then read what was recorded:
 * journal lines, fire times, opened links or played sounds. Services that answer late are imitated
 * by keeping their callbacks until the test calls them. Where other settings are needed, the test
 * restarts the run and lays the new text over the resource before asking again.
 */
#include <filesystem>

#include "engine/input/Input.h"
#include "engine/platform/Links.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "framework/core/AppAudio.h"
#include "framework/core/AppConfig.h"
#include "framework/core/AppInput.h"
#include "framework/core/AppManager.h"
#include "framework/core/AppText.h"
#include "framework/core/DebugTool.h"
#include "framework/core/DeviceUtil.h"
#include "framework/core/LocalNotificationManager.h"
#include "framework/core/Outside.h"
#include "framework/core/ResManager.h"
#include "framework/core/ReviewService.h"
#include "framework/core/SceneLoader.h"
#include "framework/core/SoundPlayer.h"
#include "framework/util/JsonParser.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

struct Journal {
    std::vector<std::string> lines;
};

// Empties the journal as it hands it over, so each expectation sees only the steps since the last
// one.
std::vector<std::string> TakeJournal() {
    return std::exchange(PerRun<Journal>().lines, {});
}

// Notes each step under the name of its object. The scene's text sets progress and fails, and so
// decides whether loading finishes, hangs or is reported as failed.
template <class T>
struct NotingPresenter : ScenePresenter<T> {
    void Note(const char* step) const { PerRun<Journal>().lines.push_back(this->GetObject().Name() + '.' + step); }
    void OnPrepare() override { Note("prepare"); }
    void OnStart() override {
        Note(this->IsStartStandAlone() ? "start alone" : "start");
        this->SetLoadProgress(progress);
        if (fails) this->SetLoadFailure();
    }
    void OnReady() override { Note("ready"); }
    void OnSuspend() override { Note("suspend"); }
    void OnResume() override { Note("resume"); }
    using IScenePresenter::SetLoadProgress;

    // At 1 a scene is ready without help; a lower value holds it back until a test calls
    // SetLoadProgress(1).
    float progress = 1;
    bool fails = false;
    LOAM_FIELDS(IScenePresenter, progress, fails)
};
struct FirstPresenter : NotingPresenter<FirstPresenter> {};
struct SecondPresenter : NotingPresenter<SecondPresenter> {};
LOAM_REGISTER(FirstPresenter);
LOAM_REGISTER(SecondPresenter);

struct SceneSwitchTest : RenderTest {
    // First is loaded past SceneLoader, hence "start alone". Taking the journal here also leaves
    // it empty for the test itself.
    SceneSwitchTest() {
        Resources::Overlay("Scenes/First", R"(
            <Object><FirstPresenter/>
              <Object><Canvas/><Object anchor="stretch"><Image color="#7ddc5a"/></Object></Object>
            </Object>)");
        Scenes::Load("First");
        Step(2);
        AppManager::Instance();
        EXPECT_THAT(TakeJournal(), ElementsAre("First.prepare", "First.start alone", "First.ready"));
    }
};

TEST_F(SceneSwitchTest, TheScreenStaysCoveredUntilTheNewSceneHasLoaded) {
    Resources::Overlay("Scenes/Second", R"(<Object><SecondPresenter progress="0.5"/></Object>)");
    // An empty name is refused, and so is a second request while the first is still under way.
    EXPECT_FALSE(SceneLoader::Load<SecondPresenter>(""));
    EXPECT_TRUE(SceneLoader::Load<SecondPresenter>("Second"));
    EXPECT_FALSE(SceneLoader::Load<SecondPresenter>("Second"));

    // Caught in mid-change: the corner is already covered while the middle still shows the old
    // scene's green.
    RunFor(0.35f);
    Render("closing");
    EXPECT_THAT(Pixel({360, 640}), IsColor("#7ddc5a"));
    EXPECT_THAT(Pixel({5, 5}), IsColor("#33222b"));

    RunFor(2);
    Render("covered");
    // While it stays closed the cover shows its flowers as the change does, gilded round a lighter tone, and not a
    // bare field: the screen's middle is a flower's heart, and a gilded edge lies within a flower's reach of it.
    EXPECT_THAT(Pixel({360, 640}), testing::Not(IsColor("#33222b", 40)));
    EXPECT_THAT(Pixel({360, 640}), IsColor("#70394d", 24));
    bool gilded = false;
    // testing::Value only answers and does not fail the test, so one gilded pixel among the forty
    // is enough.
    for (int x = 360; x < 400; ++x) gilded |= testing::Value(Pixel({float(x), 640}), IsColor("#ffc93c", 40));
    EXPECT_TRUE(gilded);
    EXPECT_FALSE(Scenes::Find("First"));
    // Second is not ready yet, so this must not reach it: the journal has no "suspend" until the
    // later call.
    Application::Current().onSuspend();
    EXPECT_THAT(TakeJournal(), ElementsAre("Second.prepare", "Second.start"));

    // This ends the wait at 0.5: the presenter becomes ready and the cover's own scene, Fade, is
    // gone within the second.
    SecondPresenter::Current()->SetLoadProgress(1);
    RunFor(1);
    Application::Current().onSuspend();
    Application::Current().onResume();
    EXPECT_THAT(TakeJournal(), ElementsAre("Second.ready", "Second.suspend", "Second.resume"));
    EXPECT_FALSE(Scenes::Find("Fade"));
    EXPECT_EQ(Scenes::Active().Name(), "Second");
}

TEST_F(SceneSwitchTest, AFailedLoadLetsItsCallbackGoElsewhere) {
    // Two ways to fail: the presenter reports it, or the scene has no presenter at all.
    for (const char* second : {R"(<Object><SecondPresenter fails="true"/></Object>)", "<Object/>"}) {
        Resources::Overlay("Scenes/Second", second);
        // The load inside the callback returns true only if the loader no longer counts itself
        // busy when it calls back.
        SceneLoader::Load<SecondPresenter>("Second", [] { EXPECT_TRUE(SceneLoader::Load<FirstPresenter>("First")); });
        RunFor(3);
        EXPECT_FALSE(Scenes::Find("Second"));
        EXPECT_EQ(TakeJournal().back(), "First.ready");
    }
}

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, PausesNestAndSurviveAChangeOfSpeed) {
    AppManager::PauseTimeScale();
    AppManager::PauseTimeScale();
    // Set during a pause, the speed waits until both pauses are lifted, and 25 is then cut to 10.
    // The third resume has nothing left to lift and changes nothing.
    AppManager::SetGameSpeed(25);
    AppManager::ResumeTimeScale();
    EXPECT_EQ(Time::Scale(), 0);
    AppManager::ResumeTimeScale();
    AppManager::ResumeTimeScale();
    EXPECT_EQ(Time::Scale(), 10);
}

TEST_F(ApplicationTest, CamerasKeepTheirWidth) {
    EXPECT_NEAR(AppManager::GetFieldOfView(0.5625f), 107.5, 0.1);
    // 106.3 is 2 * atan(1 / 0.75) in degrees, the vertical angle that keeps a horizontal one of
    // 90.
    EXPECT_NEAR(AppManager::GetFieldOfView(0.75f), 106.3, 0.1);
    EXPECT_NEAR(AppManager::GetFieldOfView(1), 90, 0.01);
    // 4.275 is 3.8 * 0.5625 / 0.5: the narrower screen sees more height, so that the width stays
    // the same.
    EXPECT_FLOAT_EQ(AppManager::GetOrthographicSize(0.5f), 4.275f);
    EXPECT_FLOAT_EQ(AppManager::GetOrthographicSize(0.75f), 3.8f);
}

// Permission is never granted, so requests shows whether the player is asked again on a later
// visit. Cancelling empties fireTimes, which therefore holds just what is still pending.
struct FakeNotifications : NotificationService {
    bool HasPermission(std::string_view) override { return false; }
    void RequestPermission(std::string_view) override { ++requests; }
    void RegisterChannel(const Channel&) override {}
    int Schedule(const Notification& notification) override {
        fireTimes.push_back(notification.fireTime);
        return 1;
    }
    void CancelScheduled() override { fireTimes.clear(); }
    void RemoveShown() override {}

    int requests = 0;
    std::vector<std::int64_t> fireTimes;
};

TEST_F(ApplicationTest, RemindersFireAtTheTimeOfDayWhenTheVisitBegan) {
    constexpr std::int64_t Day = 86400;
    auto& service = InstallOutside<NotificationService, FakeNotifications>();
    // After 1800 seconds the reminders count from the start time itself. The second visit adds 20
    // hours, which leaves at most four until the first reminder would fire, and the whole set
    // moves on by one day.
    for (const auto& [visit, skippedDays] : {std::pair(1800, 0), std::pair(72000, 1)}) {
        const std::int64_t base = AppManager::Instance().StartTime() + skippedDays * Day;
        m_UnixSeconds += visit;
        Application::Current().onSuspend();
        EXPECT_THAT(service.fireTimes, ElementsAre(base + Day, base + 3 * Day, base + 7 * Day, base + 14 * Day));
        // Coming back cancels what leaving had scheduled.
        Application::Current().onResume();
        EXPECT_THAT(service.fireTimes, ElementsAre());
    }
    EXPECT_EQ(service.requests, 1);
}

// Keeps both callbacks, so that the test decides when the store answers and when its window
// closes.
struct SlowReview : ReviewService {
    void Request(std::function<void(bool)> onDone) override { answer = onDone; }
    void Launch(std::function<void()> onEnded) override { end = onEnded; }
    std::function<void(bool)> answer;
    Action end;
};

TEST_F(ApplicationTest, AReviewAlwaysCallsBackOnce) {
    int closed = 0;
    // With no store installed the callback runs at once, within the call.
    AppManager::ShowReview([&] { ++closed; });
    EXPECT_EQ(closed, 1);

    auto& store = InstallOutside<ReviewService, SlowReview>();
    AppManager::PrepareReview();
    // The review is shown before the store has answered. The true answer leads to Launch, and
    // closed rises only when the launched review ends.
    AppManager::ShowReview([&] { ++closed; });
    store.answer(true);
    Step(3);
    EXPECT_EQ(closed, 1);
    // Only Launch sets this callback, so the call also relies on the review having been launched.
    store.end();
    Step(3);
    EXPECT_EQ(closed, 2);
}

// A review is asked for only where one can be given: in the store, or on a configured page.
TEST_F(ApplicationTest, AReviewIsAskedForOnlyWhereOneCanBeGiven) {
    EXPECT_FALSE(AppManager::HasReviewStore());
    EXPECT_FALSE(AppManager::CanAskForReview());

    AppConfig config = AppConfig::Parse(*Resources::Read(AppConfig::ResourceName));
    config.URLReviewPage = "https://example.org/review";
    Restart();
    Resources::Overlay(std::string(AppConfig::ResourceName), JsonParser::Encode(config));
    EXPECT_TRUE(AppManager::CanAskForReview());

    config.URLReviewPage.clear();
    Restart();
    Resources::Overlay(std::string(AppConfig::ResourceName), JsonParser::Encode(config));
    // The page is empty again, so the store alone must be enough.
    InstallOutside<ReviewService, SlowReview>();
    EXPECT_TRUE(AppManager::HasReviewStore());
    EXPECT_TRUE(AppManager::CanAskForReview());
}

TEST_F(ApplicationTest, VibrationAndLinksStayQuietWhenTheyShould) {
    int calls = 0;
    Env().vibrate = [&](int) { ++calls; };
    Env().openUrl = [](const std::string&) {
        ADD_FAILURE() << "an empty link was opened";
        return true;
    };
    // There is no store page to open, and the opener above fails the test if it is called anyway.
    EXPECT_EQ(AppManager::ShowStorePage(), AppManager::LinkOpening::None);
    // Two requests in one frame make one vibration, and the one after the setting is switched off
    // makes none: calls ends at 1.
    DeviceUtil::ShortVibration();
    DeviceUtil::ShortVibration();
    Step();
    AppManager::SetDeviceSetting({.isVibration = false});
    DeviceUtil::ShortVibration();
    EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, WithoutAnAddressThePrivacyAndMakersLinksOpenTheGamesOwnPageInTheLanguageOfTheGame) {
    std::vector<std::string> opened;
    Env().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    // The expected link: the page's place on disk as an absolute path, turned into a file URL.
    const auto ownPage = [](std::string_view name) { return FileUrl(fs::absolute(*Resources::PathOf(name)).string()); };
    for (const auto& [language, privacy, maker] :
         {std::tuple(AppRes::Language::English, "Pages/privacy_en", "Pages/developer_en"),
          std::tuple(AppRes::Language::ChineseTraditional, "Pages/privacy_zh-tw", "Pages/developer_zh-tw")}) {
        AppText::Instance().SetLanguage(language);
        EXPECT_EQ(AppManager::ShowPrivacyPolicy(), AppManager::LinkOpening::Handed);
        AppManager::ShowStoreDeveloperPage();
        EXPECT_THAT(opened, ElementsAre(ownPage(privacy), ownPage(maker)));
        // The exchange empties opened for the next language while the loop runs over the links
        // taken from it.
        for (const std::string& url : std::exchange(opened, {}))
            EXPECT_TRUE(IsOpenableLink(url, Env().resourceFolder)) << url;
    }
    // An opener that refuses is told of.
    const auto opener = std::exchange(Env().openUrl, [](const std::string&) { return false; });
    EXPECT_EQ(AppManager::ShowStoreDeveloperPage(), AppManager::LinkOpening::Refused);
    Env().openUrl = opener;
    // Without a browser the opener is not asked, and the player learns why nothing opens.
    Env().hasBrowser = [] { return false; };
    EXPECT_EQ(AppManager::ShowPrivacyPolicy(), AppManager::LinkOpening::NoBrowser);
    EXPECT_EQ(AppManager::ShowStoreDeveloperPage(), AppManager::LinkOpening::NoBrowser);
    EXPECT_TRUE(opened.empty());
    Env().hasBrowser = [] { return true; };

    // An address in the settings comes first.
    AppConfig config = AppConfig::Parse(*Resources::Read(AppConfig::ResourceName));
    config.URLPrivacyPolicy = "https://example.org/privacy";
    config.URLDeveloperPage = "https://example.org/makers";
    // The run after Restart gets its opener from m_Environment; with this copy its links land in
    // opened too.
    m_Environment.openUrl = Env().openUrl;
    Restart();
    Resources::Overlay(std::string(AppConfig::ResourceName), JsonParser::Encode(config));
    AppManager::ShowPrivacyPolicy();
    AppManager::ShowStoreDeveloperPage();
    EXPECT_THAT(opened, ElementsAre(config.URLPrivacyPolicy, config.URLDeveloperPage));
}

struct SoundTest : EngineTest {
    SoundTest() {
        // Notes the name of each sound as it starts, which makes played the order of starts.
        Audio::OnPlay().Add(Application::Current(), [this](const std::string& name) { played.push_back(name); });
    }
    std::vector<std::string> played;
};

TEST_F(SoundTest, AnEffectStartsOnceAFrameAndAMissingOneHoldsNothingUp) {
    // An overlay of nothing makes the coin's sound missing; the rest must still become ready.
    Resources::Overlay("Sounds/SE/se_coin", std::nullopt);
    AppRes::InitAudio();
    EXPECT_FALSE(AppRes::IsReadySound());
    Step(5);
    EXPECT_TRUE(AppRes::IsReadySound() && AppRes::IsReadyBGM());

    using enum AppRes::Sound;
    // The second Hit falls in the same frame and is dropped, Coin has no file, and None and Count
    // are no sounds. After a step Hit may start again, which gives two entries.
    for (const auto sound : {Hit, Hit, Coin, None, Count}) AppRes::Play(sound);
    Step();
    AppRes::Play(Hit);
    EXPECT_THAT(played, ElementsAre("Sounds/SE/se_hit", "Sounds/SE/se_hit"));
}

TEST_F(SoundTest, LateMusicPlaysOnlyIfItIsStillTheLatestRequest) {
    AppRes::Play(AppRes::BGM::Home, true);
    // Stopping while Home is still loading withdraws the request, so it does not start late.
    SoundPlayer::StopSound(SoundPlayer::Track::BGM);
    Step(5);
    // Battle01 replaces Boss01 before that has loaded. Count is no music and must not push
    // Battle01 out in turn.
    AppRes::Play(AppRes::BGM::Boss01, true);
    AppRes::Play(AppRes::BGM::Battle01, true);
    AppRes::Play(AppRes::BGM::Count, true);
    Step(5);
    EXPECT_THAT(played, ElementsAre("Sounds/BGM/play01_bgm"));
}

TEST_F(ApplicationTest, TheRegistryFindsByNameAndId) {
    Resources::Overlay("Prefabs/Equips/bullets/77", "<Object><AlphaGroup/></Object>");
    const ResManager& registry = ResManager::Instance();
    EXPECT_TRUE(registry.GetBullet<AlphaGroup>(77));
    EXPECT_FALSE(registry.GetBullet<AlphaGroup>(78));
    // Ids are padded with zeros to the width the names use: four digits for a gimmick, two for an
    // area.
    EXPECT_EQ(registry.GetGimmickSmallIcon(12)->name, "sys/gico_0012s");
    EXPECT_EQ(registry.GetAreaThumbnail(1)->name, "thumb/area_01");
    EXPECT_FALSE(registry.GetItemIcon(0));
    EXPECT_TRUE(registry.GetEventScript(1));
    EXPECT_FALSE(registry.GetEventScript(4));
}

TEST_F(ApplicationTest, AHeldDirectionRepeatsAfterADelay) {
    Input::Feed(StickInput{{0.5f, 0.1f}});
    std::vector<int> repeats;
    for (int frame = 0; frame < 10; ++frame) {
        Step(1, 0.0625f);
        AppInput::Check();
        if (AppInput::GetInputInFrame().vecRepeated == Vec2(1, 0)) repeats.push_back(frame);
    }
    // At 0.0625 s a frame, the direction counts at once, again after five frames (0.3125 s) and
    // then every second frame (0.125 s).
    EXPECT_THAT(repeats, ElementsAre(0, 5, 7, 9));
    // The slight 0.1 on the other axis is dropped, while 0.5 keeps its strength; only the repeated
    // direction is rounded up to a full 1.
    EXPECT_EQ(AppInput::GetInputInFrame().vecMove, Vec2(0.5f, 0));
}

TEST_F(ApplicationTest, ATapInsideOneFrameIsStillSeenWhereItHappened) {
    Input::Feed(PointerInput{PointerInput::Kind::Down, 0, {10, 20}});
    Input::Feed(PointerInput{PointerInput::Kind::Up, 0, {30, 40}});
    Step();
    AppInput::Check();
    // Press and release came in the same frame. The press is shown first, at the place it went
    // down, and the release is held back for the next frame, so neither is lost.
    EXPECT_TRUE(AppInput::GetInputInFrame().actOnPointer.wasPressedThisFrame);
    EXPECT_EQ(AppInput::GetInputInFrame().posPointer, Vec2(10, 20));
    Step();
    AppInput::Check();
    EXPECT_TRUE(AppInput::GetInputInFrame().actOnPointer.wasReleasedThisFrame);
}

TEST_F(ApplicationTest, TheOverlayMeasuresTheFrameRate) {
    DebugTool& tool = *DebugTool::Instance();
    // Four frames in half a second are 8 a second, shown with two decimals.
    Step(4, 0.125f);
    EXPECT_EQ(tool.GetObject().GetInChildren<Label>()->Text(), "fps:8.00");
}

}  // namespace
}  // namespace loam
