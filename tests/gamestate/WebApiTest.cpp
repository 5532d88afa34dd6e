/*
 * Sends HTTP requests to a loopback server and checks what the client makes of the replies:
 * status, callbacks, retries, settings and clock. The fixture points the configured address at its
 * server and gives the client the key that replies are sealed with. A test queues replies, starts
 * a request or the settings routine, and steps the engine until it ends. The callbacks write to
 * one string, which shows which of them ran and in what order.
 */
#include <gmock/gmock.h>

#include "engine/resources/Resources.h"
#include "framework/core/AppConfig.h"
#include "framework/core/AppManager.h"
#include "framework/util/AppTime.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/JsonParser.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/services/APIManager.h"
#include "gamestate/services/ServerSettings.h"
#include "harness/LoopbackServer.h"
#include "support/EngineTest.h"
#include "support/RealTime.h"

namespace loam {
namespace {

using Reply = LoopbackServer::Reply;
using enum APIStatus;

struct WebApiTest : EngineTest {
    WebApiTest() { Start(m_Server.Url()); }

    // Runs the game anew against an address. The key is handed over after the restart, so a test
    // that wants another key must set it after this.
    void Start(std::string urlBase) {
        Restart();
        AppConfig config = AppConfig::Load();
        config.URLBase = std::move(urlBase);
        Resources::Overlay("app", JsonParser::Encode(config));
        APIManager::Instance().SetEncryptKey(AppModel::NetCryptKey());
    }
    // The key comes from AppModel and not from APIManager, so a reply stays well sealed when a
    // test takes the client's key away.
    static std::string Sealed(std::string_view json) { return CryptData::SealWrapped(AppModel::NetCryptKey(), json); }

    // Takes whatever has IsRunning, be it a request or a routine. A failed wait ends this function
    // alone, and the calling test goes on.
    template <class Running>
    void Finish(const Running& running) {
        ASSERT_TRUE(Eventually([&] {
            Step(1, 0);
            return !running.IsRunning();
        }));
    }
    // Queues the replies in the order they are given out and waits for the request to end. The
    // record is emptied first, so it holds the callbacks of this call, while the server's list of
    // requests grows from call to call.
    std::shared_ptr<APIRequest> Ask(std::vector<Reply> replies, float timeout = APIRequest::TimeoutSecond) {
        m_Server.Serve("and", std::move(replies));
        m_Heard.clear();
        const auto request = APIManager::Get(APIDefine::ToUrl(API::Setting), true);
        request->OnResponse([this](APIRequest&, const std::string& json) { m_Heard += "response " + json; })
            .OnError([this](APIRequest&) { m_Heard += "error"; })
            .OnErrorClose([this](APIRequest&) { m_Heard += " and close"; });
        Finish(request->Run(timeout));
        return request;
    }
    void Fetch() { Finish(StartRoutineOn(Application::Current(), FetchServerSetting())); }

    LoopbackServer m_Server;
    std::string m_Heard;
};

TEST_F(WebApiTest, EveryAnswerEndsInItsStatusAndOneCallback) {
    const std::string tooLong((1 << 20) + 1, 'x');
    // A success also needs a body that opens, or an empty one, which gives an empty answer. A
    // failure takes code and message from a JSON body, as 12 and gone with the 404, and otherwise
    // from the HTTP number, as with the 503. The long body is one byte over the limit of 1048576.
    const struct {
        Reply reply;
        APIStatus status;
        std::string heard;
        APIError error;
    } cases[] = {
        {{200, Sealed(R"({"cng":5})")}, OK, R"(response {"cng":5})"},
        {{201, Sealed("{}") + "\n"}, Created, "response {}"},
        {{200, ""}, OK, "response "},
        {{200, "<html>"}, DecodeError, "error", {200, "Decode Failure"}},
        {{200, CryptUtil::ToBase64("{}")}, DecodeError, "error", {200, "Decode Failure"}},
        {{200, Sealed("{}").substr(0, 40)}, DecodeError, "error", {200, "Decode Failure"}},
        {{200, tooLong}, ConnectionFailur, "error", {0, "the body is longer than 1048576 bytes"}},
        {{204, ""}, Unkown, "error"},
        {{404, R"({"code":12,"message":"gone"})"}, NotFound, "error", {12, "gone"}},
        {{503, ""}, ServerMaintenance, "error", {503, "HTTP 503"}},
        {{500, "<html>"}, Unkown, "error", {500, "HTTP 500"}},
        {{418, ""}, Unkown, "error", {418, "HTTP 418"}},
    };
    for (const auto& [reply, status, heard, error] : cases) {
        SCOPED_TRACE(std::to_string(reply.status) + " " + reply.body);
        const auto request = Ask({reply});
        EXPECT_EQ(request->StatusCode(), status);
        EXPECT_EQ(request->LastError(), error);
        EXPECT_EQ(m_Heard, heard);
    }
    // One request for each row: none of these failures is tried again.
    ASSERT_EQ(m_Server.Requests().size(), std::size(cases));
    EXPECT_THAT(m_Server.Requests()[0].headers, testing::Contains(testing::Pair("Content-Type", "application/json")));
}

TEST_F(WebApiTest, AMissingKeyIsADecodeError) {
    APIManager::Instance().SetEncryptKey("");
    EXPECT_EQ(Ask({{200, Sealed("{}")}})->StatusCode(), DecodeError);
}

TEST_F(WebApiTest, ATimeOutIsTriedOnceMoreAndASecondIsSilent) {
    const Reply late{.delaySeconds = 60};
    EXPECT_EQ(Ask({late, {200, Sealed("{}")}}, 1)->StatusCode(), OK);
    EXPECT_EQ(m_Server.Requests().size(), 2);

    // The count goes from 2 to 4, so the third reply is not asked for, though it would have
    // succeeded. No callback runs until DoTimeOut, which calls OnError before OnErrorClose.
    const auto givenUp = Ask({late, late, {200, Sealed("{}")}}, 1);
    EXPECT_EQ(givenUp->StatusCode(), TimeOut);
    EXPECT_EQ(m_Server.Requests().size(), 4);
    EXPECT_EQ(m_Heard, "");
    givenUp->DoTimeOut();
    EXPECT_EQ(m_Heard, "error and close");
}

TEST_F(WebApiTest, AClosedPortIsAConnectionFailureAndARunningRequestRefusesChanges) {
    // The temporary server is gone at the end of this statement, so nobody listens at its address.
    const auto request = APIManager::Get(LoopbackServer().Url(), true);
    request->Run();
    EXPECT_THROW(request->Run(), std::logic_error);
    EXPECT_THROW(request->OnError({}), std::logic_error);
    Finish(*request);
    EXPECT_EQ(request->StatusCode(), ConnectionFailur);
    EXPECT_NE(request->LastError().message, "");
}

TEST_F(WebApiTest, SettingsApplyAsFarAsTheyAreSoundAndOnlyAUsableDateMovesTheClock) {
    const Http::Headers dayAhead{{"Date", "Thu, 16 May 2024 12:00:00 GMT"}};
    const std::string tuned = Sealed(R"({"ad":5,"cng":50})");
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // An ad of 5 reads back as 300; 60 and 30 stand when nothing was applied. Fields before a
    // fault keep their effect and those after it are lost: the null entry lets ad through but not
    // cng, while a bad v stops both. The date counts apart from that, as faulty settings still
    // move the clock by a day, 86400 seconds.
    const struct {
        const char* name;
        Reply reply;
        int clockAhead, adInterval, continueGem;
    } cases[] = {
        {"sound", {200, tuned, dayAhead}, 86400, 300, 50},
        {"no date", {200, tuned}, 0, 300, 50},
        {"bad date", {200, tuned, {{"Date", "soon"}}}, 0, 300, 50},
        {"server error", {500, tuned, dayAhead}, 0, 60, 30},
        // Only a body that opens and reads as settings vouches for its date.
        {"empty body", {200, "", dayAhead}, 0, 60, 30},
        {"bad JSON", {200, Sealed(R"({"cng":)"), dayAhead}, 0, 60, 30},
        {"not settings", {200, Sealed("[]"), dayAhead}, 0, 60, 30},
        {"nested too deep", {200, Sealed(R"({"cng":50,"x":)" + deep + "}"), dayAhead}, 0, 60, 30},
        {"undecodable", {200, "<html>", dayAhead}, 0, 60, 30},
        {"faulty settings", {200, Sealed(R"({"v":"new","ad":5})"), dayAhead}, 86400, 60, 30},
        {"null entry", {200, Sealed(R"({"ad":5,"lbs":[{"bid":1},null],"cng":50})")}, 0, 300, 30},
        {"bad version", {200, Sealed(R"({"v":"new","cng":50})")}, 0, 60, 30},
        {"duplicate id", {200, Sealed(R"({"ad":5,"tbs":[{"tid":1},{"tid":1}],"cng":50})")}, 0, 300, 30},
    };
    for (const auto& [name, reply, clockAhead, adInterval, continueGem] : cases) {
        SCOPED_TRACE(name);
        // Without a restart, the settings and clock offset of the row before would show in this
        // one.
        Start(m_Server.Url());
        const std::int64_t started = AppManager::Instance().StartTime();
        m_Server.Serve("and", {reply});
        Fetch();
        EXPECT_EQ(AppTime::UnixTime() - TimeUtil::UnixTime(), clockAhead);
        // Only an answer moves the start of the visit, which the reminders count from, onto the server's clock.
        EXPECT_EQ(AppManager::Instance().StartTime(), reply.status < 300 ? started + clockAhead : started);
        EXPECT_EQ(AppModel::Instance().AdInterval(), adInterval);
        EXPECT_EQ(AppModel::Instance().ContinueGem(), continueGem);
    }
}

TEST_F(WebApiTest, WithoutAnAddressThereIsNothingToWaitFor) {
    Start("");
    EXPECT_FALSE(StartRoutineOn(Application::Current(), FetchServerSetting()).IsRunning());
}

}  // namespace
}  // namespace loam
