/*
 * Serves prepared replies over loopback HTTP and records the requests. The constructor binds a
 * port and starts a listener thread; State::Answer then runs on the server's threads, while the
 * test calls Serve and Requests from its own. One mutex guards the replies, the records and the
 * closing flag between them.
 */
#include "harness/LoopbackServer.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace loam {

struct LoopbackServer::State {
    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        const std::string path = request.path.substr(1);
        // Recorded before the delay, and for a 404 as well, so a request can be seen while its
        // reply still waits.
        requests.push_back({path, {request.headers.begin(), request.headers.end()}});
        std::vector<Reply>& waiting = replies[path];
        // A copy, because the erase below, or a Serve during the wait, may destroy the original.
        const Reply reply = waiting.empty() ? Reply{.status = 404} : waiting.front();
        // Replies of 500 and 200 give 500 once, then 200 each time.
        if (waiting.size() > 1) waiting.erase(waiting.begin());

        // The wait lets go of the mutex, so other requests are answered meanwhile.
        closing.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return isClosing; });
        response.status = reply.status;
        response.body = reply.body;
        response.headers.insert(reply.headers.begin(), reply.headers.end());
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;

    std::mutex mutex;
    std::condition_variable closing;
    bool isClosing = false;
    std::map<std::string, std::vector<Reply>> replies;
    std::vector<Received> requests;
};

LoopbackServer::LoopbackServer() : m_State(std::make_unique<State>()) {
    // A proxy that the developer's shell names could not reach this server.
    ::setenv("no_proxy", "127.0.0.1", 1);
    State& state = *m_State;
    state.server.set_keep_alive_max_count(1);
    state.server.Get(".*", [&state](const auto& request, auto& response) { state.Answer(request, response); });
    // Bound before the thread starts, so Url has its port as soon as the constructor returns.
    state.port = state.server.bind_to_any_port("127.0.0.1");
    if (state.port < 0) throw std::runtime_error("cannot open a loopback port");
    state.listener = std::thread([&state] { state.server.listen_after_bind(); });
    // A server that has not begun to run would miss being stopped.
    while (!state.server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the mutex, so that no Answer can miss the notice between its check and its
        // sleep. The delayed replies must wake before the join, which would otherwise last as long
        // as they do.
        const std::lock_guard lock(m_State->mutex);
        m_State->isClosing = true;
    }
    m_State->closing.notify_all();
    m_State->server.stop();
    m_State->listener.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_State->port) + '/' + path;
}

void LoopbackServer::Serve(const std::string& path, std::vector<Reply> replies) {
    const std::lock_guard lock(m_State->mutex);
    // Replaces what was left of an earlier list; an empty one brings back the 404.
    m_State->replies[path] = std::move(replies);
}

std::vector<LoopbackServer::Received> LoopbackServer::Requests() const {
    const std::lock_guard lock(m_State->mutex);
    return m_State->requests;
}

}  // namespace loam
