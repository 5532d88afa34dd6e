/*
 * Checks the models that talk to services outside the game: analytics, attribution, consent and
 * sharing, together with the notice banner that quests and sharing use. Each test installs a fake
 * through InstallOutside before it calls the model, then reads what the fake recorded; leaving the
 * fake out gives the desktop's behaviour. Some fakes answer inside the call, while others answer
 * from a thread or keep the callback, so tests wait with Eventually, step frames or fire the
 * callback themselves. Tests that need a picture use the rendering fixture.
 */
#include <cstdlib>
#include <filesystem>
#include <ranges>
#include <thread>

#include <gmock/gmock.h>

#include "database/core/DBModel.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/text/Utf8.h"
#include "framework/core/AppRes.h"
#include "framework/core/AppText.h"
#include "framework/core/Outside.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/services/AppsFlyerManager.h"
#include "gamestate/services/FirebaseModel.h"
#include "gamestate/services/KPILog.h"
#include "gamestate/services/NoticeManager.h"
#include "gamestate/services/SocialShareManager.h"
#include "gamestate/services/UMPManager.h"
#include "support/RealTime.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using ServicesTest = EngineTest;
using ServicesPictureTest = RenderTest;

struct FakeAnalytics : AnalyticsService {
    // The answer comes from another thread, as a late one would, so a caller can't expect it when
    // CheckReady returns.
    void CheckDependencies(std::function<void(int)> onChecked) override { worker = std::jthread(onChecked, status); }
    void SetCollecting(bool isCollecting) override { log += isCollecting ? "on " : "off "; }
    void DeleteCollectedData() override { log += "delete "; }
    void SetPushRegistration(bool) override {}
    void Log(const AnalyticsEvent& event) override { events.push_back(event); }

    int status = Available;
    std::string log;
    std::vector<AnalyticsEvent> events;
    // Declared last and so destroyed first: its destructor joins the thread while the other
    // members still exist.
    std::jthread worker;
};

// The service must be installed before this, and its status set, because the thread takes a copy
// of the status when it starts. A failed ASSERT leaves only this helper, not the test that called
// it.
void CheckAnalytics() {
    FirebaseModel::Instance().CheckReady();
    ASSERT_TRUE(Eventually([] { return FirebaseModel::Instance().IsReadyChecked(); }));
}

TEST_F(ServicesTest, EventsReachOnlyAServiceThatIsReady) {
    auto& service = InstallOutside<AnalyticsService, FakeAnalytics>();
    // Sent before any check has been answered, this event is dropped, as is the one after the
    // failed check.
    KPILog::LogEventReview(false);
    service.status = 3;
    CheckAnalytics();
    FirebaseModel::LogEventOnAppOpen();
    EXPECT_TRUE(service.events.empty());

    // The second half needs a run in which no check has failed yet, with a service that reports
    // itself available.
    Restart();
    auto& ready = InstallOutside<AnalyticsService, FakeAnalytics>();
    CheckAnalytics();
    FirebaseModel::SetOptInAnalytics(true);
    FirebaseModel::SetOptInAnalytics(false);
    // Opting out first stops the collecting and then deletes what was collected.
    EXPECT_EQ(ready.log, "on off delete ");
    // An empty list of achievements sends no event, so the list below starts with the review.
    FirebaseModel::LogEventAchieve({});
    KPILog::LogEventReview(true);
    KPILog::LogEventRewardAd(KPILog::RewardAdType::TimeBonus);
    EXPECT_THAT(ready.events, ElementsAre(AnalyticsEvent{"app_revew", {{"review", 1}}},
                                          AnalyticsEvent{"reward_ad", {{"reward_type", "Ti"}}}));
}

TEST_F(ServicesPictureTest, AchievedQuestsAreAnnouncedAndTheAchievementsLoggedTogether) {
    auto& service = InstallOutside<AnalyticsService, FakeAnalytics>();
    CheckAnalytics();
    // The first share completes quests 1 and 5, which need one share, and the second completes
    // quest 9, which needs two. Only the two of kind 3 belong in the logged event.
    DBModel::Instance().dbMQuestCache.ImportJson(R"([
        {"quest_id": 1, "quest_kind": 1, "quest_type": 30, "cond_count": 1, "name_key": "quest_start_name"},
        {"quest_id": 5, "quest_kind": 3, "quest_type": 30, "cond_count": 1},
        {"quest_id": 9, "quest_kind": 3, "quest_type": 30, "cond_count": 2}])");
    QuestModel::OnShareApp();
    RunFor(0.5f);
    QuestModel::OnShareApp();

    const Label* label = NoticeManager::Instance()->GetObject().GetInChildren<Label>();
    EXPECT_TRUE(label->IsActiveAndEnabled());
    EXPECT_THAT(label->Text(), testing::StartsWith(AppRes::ToText(AppRes::Str::msg_quest_achieve_notice) + ":"));
    Render();
    // The banner covers the lower point and not the middle of the screen, so two different colours
    // show that it was really drawn.
    EXPECT_NE(Pixel({360, 1200}), Pixel({360, 640}));
    RunFor(2);
    // The two achievements came half a second apart and still make one event with both ids.
    EXPECT_THAT(service.events, ElementsAre(AnalyticsEvent{"achievement", {{"qid", 5}, {"qid", 9}}}));
}

// A quest's notice that takes two lines parts after the colon, never inside the name.
TEST_F(ServicesTest, AQuestNoticeOnTwoLinesPartsBeforeTheName) {
    DBModel::Instance().dbMQuestCache.ImportJson(R"([
        {"quest_id": 1, "quest_kind": 1, "quest_type": 30, "cond_count": 1, "name_key": "quest_draw_name"}])");
    QuestModel::OnShareApp();
    RunFor(0.5f);
    Label* label = NoticeManager::Instance()->GetObject().GetInChildren<Label>();
    ASSERT_NE(label, nullptr);
    // Lines count in code points, not bytes, so the expected texts are decoded before they are
    // compared.
    const std::u32string done = Utf8::Decode(AppRes::ToText(AppRes::Str::msg_quest_achieve_notice) + ":");
    // The first character of the unbreakable name is left out, as it appears on neither line.
    const std::u32string name = Utf8::Decode(AppText::GetStrNoBreak("quest_draw_name")).substr(1);
    // At 0.8 of the width that the text wants, 240 for a text of 300, it can't stay on one line.
    label->GetObject().SetSize({label->PreferredSize().x * 0.8f, 200});
    ASSERT_EQ(label->Lines().size(), 2u);
    const auto shown = [label](const TextLine& line) {
        return label->Characters().substr(line.begin, line.visibleEnd - line.begin);
    };
    EXPECT_EQ(shown(label->Lines()[0]), done);
    EXPECT_EQ(shown(label->Lines()[1]), name);
}

TEST_F(ServicesTest, ANoticeWithoutItsTemplateDoesNothing) {
    // An overlay of nullopt hides the template, and Push then creates no instance at all.
    Resources::Overlay(std::string(NoticeManager::TemplateName), std::nullopt);
    NoticeManager::Push("lost");
    EXPECT_EQ(NoticeManager::Instance(), nullptr);
}

TEST_F(ServicesTest, AttributionStartsOnceAndOnlyWithTheOptIn) {
    struct Fake : AttributionService {
        void Initialize(const std::string&, const std::string&) override { log += "init "; }
        void Start() override { log += "start "; }
        void SetStopped(bool isStopped) override { log += isStopped ? "stop " : "go "; }
        std::string log;
    };
    // With true, the start is held back: initializing logs only "init", and the first permission
    // adds "go start". With false, "start" follows "init" at once and the permission adds just
    // "go". Either way the later changes only stop and resume, without a second start.
    for (const auto& [isStop, expected] :
         {std::pair(true, "init go start stop go "), std::pair(false, "init start go stop go ")}) {
        // Each case needs a new run, because a manager that has already started would not start
        // again.
        Restart();
        auto& service = InstallOutside<AttributionService, Fake>();
        AppsFlyerManager::Instance().InitializeAppsFlyer(isStop);
        for (const bool isAllowed : {true, false, true}) AppsFlyerManager::Instance().ChangeTrackingState(isAllowed);
        EXPECT_EQ(service.log, expected);
    }
}

TEST_F(ServicesTest, EveryConsentFlowEndsInOneResult) {
    using State = UMPManager::State;
    using enum ConsentService::Status;
    struct Fake : ConsentService {
        // The fake answers inside the call, and failing names the step that answers false. A flow
        // that opens no form is therefore over when Concent returns.
        void UpdateInformation(bool, OnDone onDone) override { onDone(failing != "update"); }
        Status GetStatus() override { return status; }
        bool HasForm() override { return failing != "form"; }
        void LoadForm(OnDone onDone) override { onDone(failing != "load"); }
        // Keeps the callback instead of calling it, which leaves the flow running until the test
        // dismisses the form.
        void ShowForm(OnDone onDone) override { dismiss = onDone; }
        std::string failing;
        Status status = Unknown;
        OnDone dismiss;
    };
    UMPManager::Instance().Concent();
    EXPECT_FALSE(UMPManager::Instance().IsRunning()) << "a desktop answers at once";

    // In the last row, for example, the update and the load succeed and the form opens, so the
    // flow is still running; dismissing it with false then gives Error.
    const struct {
        std::string failing;
        ConsentService::Status status;
        bool showsForm;
        State result;
    } cases[] = {
        {"update", Required, false, State::Error}, {"form", Required, false, State::Unavailable},
        {"load", Required, false, State::Error},   {"", NotRequired, false, State::Completed},
        {"", Obtained, false, State::Completed},   {"", Unknown, false, State::Unknown},
        {"", Required, true, State::Completed},    {"show", Required, true, State::Error},
    };
    for (const auto& [failing, status, showsForm, result] : cases) {
        SCOPED_TRACE(failing + " " + std::string(EnumName(status)));
        auto& service = InstallOutside<ConsentService, Fake>();
        service.failing = failing;
        service.status = status;
        std::vector<State> results;
        UMPManager::Instance().Concent([&](State state) { results.push_back(state); });
        ASSERT_EQ(UMPManager::Instance().IsRunning(), showsForm);
        // Empties the stored callback before calling it, so a form opened again in response would
        // leave a new one behind and fail the last check of the loop.
        if (showsForm) std::exchange(service.dismiss, nullptr)(failing != "show");
        EXPECT_THAT(results, ElementsAre(result));
        // For rows without a form this also proves that none was opened.
        EXPECT_FALSE(service.dismiss);
    }
}

TEST_F(ServicesPictureTest, SharingOpensOneFreshScreenshotAndNeverCallsADeadScreen) {
    struct Fake : ShareService {
        void OpenSheet(const std::string&, const std::string&, const std::string& imagePath) override {
            // A PNG file has the letters PNG in its bytes 1 to 3. The old content "stale" would
            // give "tal" instead, so the record shows whether the new picture was on disk when the
            // sheet opened.
            opened.push_back(imagePath + Files::Read(imagePath)->substr(1, 3));
        }
        std::vector<std::string> opened;
    };
    auto& service = InstallOutside<ShareService, Fake>();
    const std::string path = AppModel::DataPath() + "screen.png";
    Files::WriteAtomically(path, "stale");
    std::string done;
    Object& screen = Object::Create("screen");
    const auto share = [&](char press) {
        SocialShareManager::Instance().ShareScreen(screen, "", "", [&done, press] { done += press; });
    };

    share('1');
    // Comes before the first share has had a frame, and replaces it: one sheet opens and only the
    // second callback runs.
    share('2');
    Step(3);
    EXPECT_THAT(service.opened, ElementsAre(path + "PNG"));
    share('3');
    // The sheet for the third share still opens, but its callback belongs to the destroyed screen
    // and is not called.
    screen.Destroy();
    Step(3);
    EXPECT_EQ(service.opened.size(), 2);
    EXPECT_EQ(done, "2");
}

// A picture that cannot be written, where a folder stands in its place or the disk is full, shares nothing and throws
// nothing, and the next share, once the place is free, opens its sheet.
TEST_F(ServicesPictureTest, APictureThatCannotBeWrittenSharesNothingAndTheNextShareWorks) {
    struct Fake : ShareService {
        void OpenSheet(const std::string&, const std::string&, const std::string&) override { ++opened; }
        int opened = 0;
    };
    auto& service = InstallOutside<ShareService, Fake>();
    const std::string path = AppModel::DataPath() + SocialShareManager::CaptureFilename;
    // The folder has something in it, so it can neither be replaced by a file nor removed as an
    // empty one.
    fs::create_directories(path + "/inside");
    int done = 0;
    SocialShareManager::Instance().ShareScreen(Application::Current(), "", "", [&done] { ++done; });
    Step(3);
    EXPECT_EQ(service.opened, 0);
    fs::remove_all(path);
    SocialShareManager::Instance().ShareScreen(Application::Current(), "", "", [&done] { ++done; });
    Step(3);
    EXPECT_EQ(service.opened, 1);
    // The one call belongs to the second share; the failed one doesn't report itself as done.
    EXPECT_EQ(done, 1);
}

// A desktop has no share sheet to show, so a notice tells where the picture is, with the home folder as `~`, in lines
// that keep clear of the counters below the banner, and standard error gives its whole path. Nothing is thrown over
// the game.
TEST_F(ServicesPictureTest, ADesktopShareNamesThePicturesWholePlaceAndPrintsItsPath) {
    std::vector<std::string> opened;
    // Records any address the game tries to open, so that the end of the test can show there was
    // none.
    Env().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    const std::string data = AppModel::DataPath(), z(Markup::ZeroWidthSpace);
    // The data path ends in a separator, and parent_path takes off just that: "/a/b/" gives
    // "/a/b", whose file name is "b" and whose parent is "/a".
    const fs::path gameFolder = fs::path(data).parent_path();
    const std::string game = gameFolder.filename().string(), home = gameFolder.parent_path().string();
    const char* const savedHome = std::getenv("HOME");
    // A copy, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string kept = savedHome ? savedHome : "";
    // The whole path with a break before each separator but the first.
    std::string whole;
    // For example, "/a/b/screen.png" becomes "/a", break, "/b", break, "/screen.png".
    for (const char c : gameFolder.string() + "/screen.png") whole += (c == '/' && !whole.empty() ? z : "") + c;
    // A separator at the end of the home folder changes nothing in the text. In a folder name that
    // looks like markup, a break after each "<" keeps the label from reading a tag, so the name
    // shows as it is. In the fifth row the home is like "/a/gam" beside a folder "/a/game": the
    // letters match, but the folder isn't inside it.
    const struct {
        std::string home, folder, shown;
    } cases[] = {
        {home, "", "~/" + game + z + "/screen.png"},
        {home + "/", "loam-tassel-keepers/", "~/" + game + z + "/loam-tassel-keepers" + z + "/screen.png"},
        {home, "deep/er", "~/" + game + z + "/deep" + z + "/er" + z + "/screen.png"},
        {home, "<b>x<size=9>y", "~/" + game + z + "/<" + z + "b>x<" + z + "size=9>y" + z + "/screen.png"},
        // A home that only begins like the folder's name, or none, leaves the path whole.
        {home + "/" + game.substr(0, 3), "", whole},
        {"", "", whole},
    };
    for (const auto& [homeFolder, folder, shown] : cases) {
        SCOPED_TRACE(homeFolder + " " + folder);
        setenv("HOME", homeFolder.c_str(), 1);
        Env().dataFolder = data + folder;
        // DataPath follows the folder just set, so the folder is created only after that change.
        fs::create_directories(AppModel::DataPath());
        // The capture has to begin before the share and is ended by GetCapturedStderr, once for
        // each case.
        testing::internal::CaptureStderr();
        SocialShareManager::Instance().ShareScreen(Application::Current(), "", "", {});
        Step(3);
        const std::string printed = testing::internal::GetCapturedStderr();
        const Label* label = NoticeManager::Instance()->GetObject().GetInChildren<Label>();
        ASSERT_TRUE(label->IsActiveAndEnabled());
        EXPECT_EQ(label->Text(), FormatText(AppText::GetStr(SocialShareManager::SavedTextKey), shown));
        const std::string path = fs::absolute(AppModel::DataPath() + "screen.png").lexically_normal().string();
        // The printed path has neither the "~" nor the invisible breaks of the notice, so it can
        // be copied, and it ends its line.
        EXPECT_THAT(printed, testing::HasSubstr(path + "\n"));
        // Until the banner has gone, which stays as long as its text takes to read.
        RunFor(10);
    }
    // The variable belongs to the whole process, so later tests would see the last case's value.
    // One that was unset is removed again, not left empty.
    if (savedHome)
        setenv("HOME", kept.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_THAT(opened, testing::IsEmpty());
}

// However long the folder's name, the notice breaks before the separator, never inside a name.
TEST_F(ServicesPictureTest, ASharedPicturesPlaceBreaksOnlyAtItsSeparator) {
    const std::string data = AppModel::DataPath() + "a-rather-long-folder-for-all-the-data/";
    Env().dataFolder = data;
    fs::create_directories(data);
    SocialShareManager::Instance().ShareScreen(Application::Current(), "", "", {});
    Step(3);
    const Label* label = NoticeManager::Instance()->GetObject().GetInChildren<Label>();
    ASSERT_TRUE(label->IsActiveAndEnabled());
    // More than two lines give at least two breaks to examine.
    ASSERT_GT(label->Lines().size(), 2);
    const std::u32string& characters = label->Characters();
    // The first line is skipped because it starts the text, which also keeps the index before each
    // line's beginning in range.
    for (const TextLine& line : label->Lines() | std::views::drop(1)) {
        const char32_t first = characters[line.begin], before = characters[line.begin - 1];
        // A line may also follow a line feed, which is a break written in the text and not one
        // made by wrapping. The characters are printed as numbers because C++20 streams refuse
        // char32_t.
        EXPECT_TRUE(first == U'/' || before == U'\n' || before == U'/')
            << "a line starts with " << static_cast<int>(first) << " after " << static_cast<int>(before);
    }
}

}  // namespace
}  // namespace loam
