// A real HTTP server on a free port of this machine, for as long as it exists. It answers on threads of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/Http.h"

namespace loam {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        Http::Headers headers;
        // Real seconds. A reply that is still waiting does not hold up the server's end.
        float delaySeconds = 0;
    };
    struct Received {
        std::string path;
        Http::Headers headers;
    };

    LoopbackServer();
    ~LoopbackServer();

    // The path is given without its leading slash, here and below.
    std::string Url(const std::string& path = "") const;
    // Requests for the path get these replies in turn, and the last one from then on. Other paths get 404.
    void Serve(const std::string& path, std::vector<Reply> replies);
    std::vector<Received> Requests() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace loam
