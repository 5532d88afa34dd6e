// HTTP GET with certificate checks. Transfers move on once a frame and never block it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace loam::Http {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string url;
    Headers headers;
    float timeoutSeconds = 10;
    // The most bytes of body, once unpacked, that a transfer takes in. A longer body fails the transfer, so that a
    // server cannot fill the memory, however small it sends its body packed.
    std::size_t mostBodyBytes = 1 << 20;
};

struct Response {
    enum class Outcome { Answered, TimedOut, Failed };

    // Ignores case; empty when the header is absent.
    std::string Header(std::string_view name) const;

    Outcome outcome = Outcome::Failed;
    int status = 0;
    Headers headers;
    std::string body;
    // Why there is no whole answer.
    std::string error;
};

// Calls back exactly once, in a later frame, unless the owner has gone by then. Only http and https are spoken.
void Get(const Tracked& owner, const Request& request, std::function<void(const Response&)> onDone);

// The Unix seconds of a date as headers write it.
std::optional<std::int64_t> ParseDate(const std::string& text);

// For the Engine: moves the transfers on and calls back for those that have ended.
void Poll();
// Whether any transfer is under way.
bool IsBusy();

}  // namespace loam::Http
