// One GET of the web API. A run always ends, with its status set, whatever the server does. A time-out is tried once
// more, and a second one ends the run without any callback. A running request keeps itself alive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/Http.h"
#include "gamestate/services/APIDefine.h"

namespace loam {

class APIRequest : public std::enable_shared_from_this<APIRequest> {
public:
    static constexpr int MaxTryCount = 2;
    static constexpr float TimeoutSecond = 15;

    using OnResponseEvent = std::function<void(APIRequest& sender, const std::string& json)>;
    using OnErrorEvent = std::function<void(APIRequest& sender)>;

    // Use APIManager::Get.
    APIRequest(std::string url, bool isEncrypt);

    // These throw "Already running" while it runs.
    APIRequest& OnResponse(OnResponseEvent handler);
    APIRequest& OnError(OnErrorEvent handler);
    APIRequest& OnErrorClose(OnErrorEvent handler);
    // The time-out is that of one attempt. A request that has ended may be run again.
    APIRequest& Run(float timeoutSeconds = TimeoutSecond);
    // Gives up on a request that timed out: calls the error handler, then the error-close handler.
    void DoTimeOut();

    bool IsRunning() const { return m_IsRunning; }
    APIStatus StatusCode() const { return m_Result.status; }
    const APIError& LastError() const { return m_Result.error; }
    // The decoded body of a success.
    const std::string& ResponseJson() const { return m_Result.json; }
    // The server's clock; 0 without a usable "Date" header.
    std::int64_t ResponseUnixTime() const { return m_Result.serverTime; }

private:
    struct Result {
        APIStatus status = APIStatus::None;
        APIError error;
        std::string json;
        std::int64_t serverTime = 0;
    };

    void RequireIdle() const;
    void Send(int attempt);
    Result OnResponseSuccess(const Http::Response& response) const;
    static Result OnResponseError(const Http::Response& response);
    void Finish(Result result);

    Http::Request m_Request;
    bool m_IsEncrypt;
    bool m_IsRunning = false;
    Result m_Result;
    OnResponseEvent m_OnResponse;
    OnErrorEvent m_OnError, m_OnErrorClose;
};

}  // namespace loam
