#include <gmock/gmock.h>

#include "engine/net/Http.h"
#include "loopback/LoopbackServer.h"
#include "support/EngineTest.h"
#include "support/RealTime.h"

namespace loam {
namespace {

using enum Http::Response::Outcome;

struct HttpTest : EngineTest {
    Http::Response Fetch(const Http::Request& request) {
        std::vector<Http::Response> responses;
        const Tracked owner;
        Http::Get(owner, request, [&](const Http::Response& response) { responses.push_back(response); });
        EXPECT_TRUE(responses.empty());
        EXPECT_TRUE(Eventually([&] { return Step(), !responses.empty(); }));
        Step(3);
        EXPECT_EQ(responses.size(), 1u);
        return responses.at(0);
    }

    LoopbackServer m_Server;
};

TEST_F(HttpTest, CarriesHeadersAndBodyThroughARedirect) {
    const std::string body = std::string(300'000, 'x') + '\0' + "end";
    m_Server.Serve("old", {{.status = 302, .headers = {{"Location", "/new"}, {"Date", "then"}}}});
    m_Server.Serve("new", {{.body = body, .headers = {{"Date", "now"}}}});

    const auto response = Fetch({m_Server.Url("old"), {{"Content-Type", "application/json"}}});
    EXPECT_EQ(response.outcome, Answered);
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.body == body);
    EXPECT_EQ(response.Header("dATE"), "now");
    EXPECT_EQ(response.Header("Location"), "");
    EXPECT_THAT(m_Server.Requests().at(0).headers,
                testing::Contains(testing::Pair("Content-Type", "application/json")));
}

TEST_F(HttpTest, TellsErrorAnswersFromTimeOutsAndFailures) {
    m_Server.Serve("busy", {{.status = 503, .body = "later"}});
    m_Server.Serve("slow", {{.delaySeconds = 60}});

    const auto busy = Fetch({m_Server.Url("busy")});
    EXPECT_EQ(std::tie(busy.outcome, busy.status, busy.body), std::tuple(Answered, 503, "later"));
    EXPECT_EQ(Fetch({.url = m_Server.Url("slow"), .timeoutSeconds = 0.05f}).outcome, TimedOut);

    for (const std::string& url : {LoopbackServer().Url(), std::string("file:///etc/passwd"), std::string()}) {
        const auto response = Fetch({url});
        EXPECT_EQ(std::tie(response.outcome, response.status, response.body), std::tuple(Failed, 0, "")) << url;
        EXPECT_NE(response.error, "");
    }
}

TEST_F(HttpTest, ARequestEndsWithItsOwnerAndACallbackMayAskAgain) {
    Object& owner = Object::Create("owner");
    Http::Get(owner, {""}, [](const auto&) { ADD_FAILURE(); });
    owner.Destroy();

    bool isDone = false;
    Http::Get(Application::Current(), {m_Server.Url()}, [&](const auto&) {
        Http::Get(Application::Current(), {m_Server.Url()}, [&](const auto&) { isDone = true; });
    });
    EXPECT_TRUE(Eventually([&] { return Step(), isDone; }));
}

}  // namespace
}  // namespace loam
