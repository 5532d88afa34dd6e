/*
 * Checks how the configuration is saved, read back after a restart and replaced by defaults when
 * it cannot be read, and how values from the server take effect. The configuration is one sealed
 * JSON text under a single preferences key, so tests plant a state by sealing a text there and
 * restarting. Other tests cover a new player's start and the comparing of versions.
 */
#include <filesystem>

#include "engine/resources/Files.h"
#include "engine/resources/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/text/Label.h"
#include "framework/core/AppConfig.h"
#include "framework/core/AppText.h"
#include "framework/util/CryptUtil.h"
#include "gamestate/RuleChecks.h"
#include "gamestate/models/HeroModel.h"
#include "gamestate/services/NoticeManager.h"

namespace loam {
namespace {

using AppRes::Language;

class AppModelTest : public GameStateTest {
protected:
    static AppModel& App() { return AppModel::Instance(); }
    static void Tune(std::string_view json) { App().SetServerSetting(JsonParser::Decode<ResAPISetting>(json)); }

    // Plants a configuration for the next start to read, so the restart must follow the write. A
    // key other than the default gives a text that cannot be opened.
    void RestartWith(std::string_view config, const std::string& key = AppModel::CryptKey()) {
        Preferences::Set("savedata", CryptData::Seal(key, config));
        Restart();
    }
};

TEST_F(AppModelTest, ANewPlayerHasAHeroAndAPartyThatCanFight) {
    EXPECT_THAT(User()->nickname, testing::MatchesRegex("player[0-9a-zA-Z]{10}"));
    EXPECT_EQ(User()->local_token.size(), 32u);
    EXPECT_EQ(HeroModel::Instance().GetCurrentHero()->HeroId(), 1001);
    EXPECT_EQ(PartyInfo::ValidateMember(Characters().GetCurrentParty()->members), PartyInfo::ValidState::Ok);
    EXPECT_EQ(Characters().CountAvailableSpace(), 194);
    EXPECT_EQ(Db().dbTQuestCache.RecordCount(), 0);
}

TEST_F(AppModelTest, TheConfigurationSurvivesARestartAndAnOldCopyKeepsTheTutorial) {
    // This copy is taken before the steps are saved, so saving it later must bring in its volume
    // without putting back its older list of steps.
    SystemSetting oldCopy = App().systemSetting();
    App().SaveTutorialSteps({1, 2});
    oldCopy.volumeBGM = 0.25f;
    App().SaveSetting(oldCopy);
    App().privacySetting().SetDeniedAdTracking();
    App().SavePrivacySetting(App().privacySetting());
    App().AgreeTermsOfUse();
    App().SaveSetting(App().systemSetting());
    Restart();
    // The whole text is compared, so a field renamed or moved fails here. The spelling touVerion
    // belongs to the saved format.
    EXPECT_EQ(CryptData::Open(AppModel::CryptKey(), Preferences::Get("savedata").value()),
              R"({"version":"1.0.0","isAgreeTermsOfUse":true,"touVerion":0,"systemSetting":{"volumeSE":0.5,)"
              R"("volumeBGM":0.25,"language":1,"tutoSteps":[1,2],"isVibration":true},"privacySetting":)"
              R"({"isAdsTracking":false,"isFirebaseTracking":true,"isAppsFlyerTracking":true},"utLastReview":0})");
    EXPECT_THAT(App().systemSetting().tutoSteps, ElementsAre(1, 2));
    EXPECT_TRUE(App().IsAgreeTermsOfUse());
    Tune(R"({"tv":2})");
    EXPECT_FALSE(App().IsAgreeTermsOfUse());
}

TEST_F(AppModelTest, WhatCannotBeReadGetsItsDefaults) {
    m_Environment.locale = "es";
    const auto expectDefaults = [](bool isAgreed) {
        EXPECT_EQ(App().systemSetting(), SystemSetting{.language = 5});
        EXPECT_EQ(App().privacySetting(), PrivacySetting());
        EXPECT_EQ(App().IsAgreeTermsOfUse(), isAgreed);
    };
    // The third text is sound JSON but has no version, and nothing of it is taken, neither the
    // agreement nor the volume.
    for (const char* config : {"null", "{", R"({"isAgreeTermsOfUse":true,"systemSetting":{"volumeSE":1}})"}) {
        RestartWith(config);
        expectDefaults(false);
    }
    const char* nullRecords =
        R"({"version":"0.9","isAgreeTermsOfUse":true,"systemSetting":null,"privacySetting":null})";
    // The wrong key loses everything, while with the right one the null records get their defaults
    // and the agreement stays.
    RestartWith(nullRecords, AppModel::NetCryptKey());
    expectDefaults(false);
    RestartWith(nullRecords);
    expectDefaults(true);

    // A stored language of 0 or 6 gives way to that of the locale, while 2 is kept; the volume
    // beside it survives either way.
    for (const auto& [stored, language] :
         {std::pair(0, Language::Spanish), {2, Language::Japanese}, {6, Language::Spanish}}) {
        RestartWith(fmt::format(R"({{"version":"1.0.0","systemSetting":{{"volumeSE":1,"language":{}}}}})", stored));
        EXPECT_EQ(App().systemSetting().AppLanguage(), language);
        EXPECT_EQ(App().systemSetting().volumeSE, 1);
    }
}

TEST_F(AppModelTest, ADamagedConfigurationIsKeptAsideAndAFailedWriteIsTold) {
    const std::string path = AppModel::DataPath() + "preferences.json";
    EXPECT_TRUE(App().IsConfigLoaded() || !Files::Read(path));
    App().AgreeTermsOfUse();
    Restart();
    EXPECT_TRUE(App().IsConfigLoaded());
    EXPECT_FALSE(AppModel::IsConfigSetAside());

    // This is sealed with the right key, so it opens and then fails to decode.
    Preferences::Set("savedata", CryptData::Seal(AppModel::CryptKey(), "{"));
    const std::optional<std::string> damaged = Files::Read(path);
    Restart();
    EXPECT_FALSE(App().IsConfigLoaded());
    EXPECT_TRUE(AppModel::IsConfigSetAside());
    EXPECT_FALSE(App().IsAgreeTermsOfUse());
    EXPECT_EQ(Files::Read(path + ".aside-1"), damaged);
    EXPECT_TRUE(App().SaveConfig());

    // So is one that is not a text.
    Files::WriteAtomically(path, R"({"savedata":5})");
    Restart();
    EXPECT_FALSE(App().IsConfigLoaded());
    EXPECT_TRUE(AppModel::IsConfigSetAside());
    EXPECT_EQ(Files::Read(path + ".aside-2"), R"({"savedata":5})");
    EXPECT_TRUE(App().SaveConfig());

    // A folder in the file's place refuses the write, and the notice does not blame a full disk.
    Resources::Overlay("Database/lang/game_text_es", R"({"msg_save_failed":"full", "msg_save_failed_other":"other"})");
    AppText::Instance().SetLanguage(AppRes::Language::Spanish);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(App().SaveConfig());
    Step(2);
    ASSERT_NE(NoticeManager::Instance(), nullptr);
    EXPECT_EQ(NoticeManager::Instance()->GetObject().GetInChildren<Label>()->Text(), "other");
}

TEST_F(AppModelTest, AReviewIsAskedForOnceInNinetyDays) {
    EXPECT_TRUE(App().IsReviewable());
    App().ReserveReview();
    App().SaveReviewed();
    EXPECT_FALSE(App().IsNeedReviewPopup());
    Restart();
    // One second short of 90 days is too early and the full 90 are enough; the restart shows that
    // the time of the review was saved.
    m_UnixSeconds += 90 * Day - 1;
    EXPECT_FALSE(App().IsReviewable());
    m_UnixSeconds += 1;
    EXPECT_TRUE(App().IsReviewable());
}

TEST_F(AppModelTest, VersionsCompareNumberByNumber) {
    // A longer version beats its own beginning, so 1.2.0 is above 1.2, and 1.10 is above 1.9
    // because 10 and 9 are compared as numbers. A leading v and a trailing word do no harm.
    for (const auto& [higher, lower] : {std::pair("1.2.0", "1.2"), {"1.10", "1.9"}, {"v2.0-beta", "1.9.9.9"}}) {
        EXPECT_TRUE(AppModel::IsUpdate(higher, lower));
        EXPECT_FALSE(AppModel::IsUpdate(lower, higher));
        EXPECT_FALSE(AppModel::IsUpdate(higher, higher));
    }
    // Two to four numbers are needed, each of them present and within range.
    for (const char* bad : {"", "abc", "1", "1.", "1..2", "1.2.3.4.5", "1.99999999999"})
        EXPECT_THROW(AppModel::IsUpdate(bad, "1.0"), RuleError) << bad;
}

TEST_F(AppModelTest, ServerValuesApplyUpToTheFirstFault) {
    // The nv value equals the running version, which forces no update. An ad of 0 leaves 60, and
    // 2000000000 times 60 would pass the largest int, so the result is held there.
    Tune(fmt::format(R"({{"v":"999.0","nv":"{}","ad":0,"adi":2000000000,"cng":-1}})", AppConfig::Current().Version));
    EXPECT_TRUE(App().IsAppUpdate());
    EXPECT_FALSE(App().IsNeedAppUpdate());
    EXPECT_EQ(App().AdInterval(), 60);
    EXPECT_EQ(App().AdInterstitialInterval(), std::numeric_limits<int>::max());

    // The repeated bid ends the reading: ad before it has taken effect, the list is dropped whole
    // with its good first entry, and cng after it is not reached. The 30 also shows that the
    // earlier -1 was not taken.
    EXPECT_THROW(Tune(R"({"ad":5,"lbs":[{"bid":1},{"bid":1}],"cng":50})"), RuleError);
    EXPECT_EQ(App().AdInterval(), 300);
    EXPECT_THAT(App().LootBoxAds(), IsEmpty());
    EXPECT_EQ(App().ContinueGem(), 30);
    Tune(R"({"cng":50})");
    EXPECT_EQ(App().ContinueGem(), 50);
}

}  // namespace
}  // namespace loam
