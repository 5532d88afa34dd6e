/*
 * Sends real HTTP requests to a local server and checks redirects, error statuses, time-outs,
 * failures, body limits and the tie between a request and its owner. Tests that check an answer
 * tell m_Server what a path gives, then call Fetch, which steps the engine until the callback has
 * run. A path may hold several answers, given out in turn, so the order of requests matters.
 */
#include <gmock/gmock.h>
#include <zlib.h>

#include "engine/net/Http.h"
#include "harness/LoopbackServer.h"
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
        // A callback that ran twice would show only later, so three more steps pass before the
        // count is checked.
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
    // Header names match in any case, and only the last answer's headers are kept: the redirect's
    // Date and Location are gone.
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

// The gzip of that many zero bytes.
std::string Gzipped(std::size_t size) {
    z_stream stream{};
    // 15 is the largest window; adding 16 asks zlib for a gzip wrapper instead of its own.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<Bytef> zeros(1 << 16), out(1 << 16);
    std::string packed;
    for (int result = Z_OK; result != Z_STREAM_END;) {
        if (stream.avail_in == 0) {
            const std::size_t piece = std::min(size, zeros.size());
            stream.next_in = zeros.data();
            stream.avail_in = static_cast<uInt>(piece);
            size -= piece;
        }
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        // Z_FINISH goes with the last piece and is repeated until the stream ends, because the
        // rest may not fit into one output buffer. For 1000 bytes the very first call already
        // carries it.
        result = deflate(&stream, size == 0 ? Z_FINISH : Z_NO_FLUSH);
        packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    }
    deflateEnd(&stream);
    return packed;
}

TEST_F(HttpTest, ABodyLongerThanAllowedFailsTheTransferHoweverItIsSent) {
    const Http::Request small{.url = m_Server.Url("small"), .mostBodyBytes = 1000};
    // The limit is inclusive: 1000 bytes pass and 1001 fail, and the failed transfer hands over
    // none of its body.
    m_Server.Serve("small", {{.body = std::string(1000, 'x')}, {.body = std::string(1001, 'x')}});
    EXPECT_EQ(Fetch(small).body, std::string(1000, 'x'));
    const auto tooLong = Fetch(small);
    EXPECT_EQ(std::pair(tooLong.outcome, tooLong.body.size()), std::pair(Failed, std::size_t{0}));
    EXPECT_THAT(tooLong.error, testing::HasSubstr("longer than 1000 bytes"));

    // A small body that unpacks to far more, and one that is plainly too long.
    const Http::Headers gzip{{"Content-Encoding", "gzip"}};
    // The limit counts unpacked bytes: 64 MiB of zeros pack to less than 100 KB, well under the
    // default of 1,048,576, and must fail all the same. The check before the loop uses up the
    // small answer, so the loop gets the large one.
    m_Server.Serve("packed", {{.body = Gzipped(1000), .headers = gzip}, {.body = Gzipped(64 << 20), .headers = gzip}});
    m_Server.Serve("long", {{.body = std::string((1 << 20) + 1, 'x')}});
    EXPECT_EQ(Fetch({m_Server.Url("packed")}).body, std::string(1000, '\0'));
    for (const char* path : {"packed", "long"}) {
        const auto response = Fetch({m_Server.Url(path)});
        EXPECT_EQ(std::pair(response.outcome, response.body.size()), std::pair(Failed, std::size_t{0})) << path;
        EXPECT_THAT(response.error, testing::HasSubstr("longer than 1048576 bytes")) << path;
    }
}

TEST_F(HttpTest, ARequestEndsWithItsOwnerAndACallbackMayAskAgain) {
    Object& owner = Object::Create("owner");
    // Nothing steps between this request and the end of its owner. The steps in the second half
    // would let a stray callback run and fail the test.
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
