/*
 * Run sends the first attempt; the callback in Send then starts another or turns the answer into a
 * Result, which Finish stores before it picks a handler. Decoding failures become statuses on the
 * way and so reach the error handler like other failed results. DoTimeOut lies outside this path
 * and is left to the caller.
 */
#include "gamestate/services/APIRequest.h"

#include <fmt/core.h>

#include "framework/util/JsonParser.h"
#include "gamestate/services/APIManager.h"

namespace loam {

APIRequest::APIRequest(std::string url, bool isEncrypt)
    : m_Request{std::move(url), {{"Content-Type", "application/json"}}}, m_IsEncrypt(isEncrypt) {}

APIRequest& APIRequest::OnResponse(OnResponseEvent handler) {
    RequireIdle();
    m_OnResponse = std::move(handler);
    return *this;
}

APIRequest& APIRequest::OnError(OnErrorEvent handler) {
    RequireIdle();
    m_OnError = std::move(handler);
    return *this;
}

APIRequest& APIRequest::OnErrorClose(OnErrorEvent handler) {
    RequireIdle();
    m_OnErrorClose = std::move(handler);
    return *this;
}

APIRequest& APIRequest::Run(float timeoutSeconds) {
    RequireIdle();
    m_Result = {};
    m_Request.timeoutSeconds = timeoutSeconds;
    Send(1);
    // Set after Send, so that a send that throws leaves the request idle. The answer must not
    // arrive inside Send, or Finish would clear the flag before it is set.
    m_IsRunning = true;
    return *this;
}

void APIRequest::DoTimeOut() {
    // The list holds copies of both handlers, so the first may replace either without changing
    // this round.
    for (const OnErrorEvent& handler : {m_OnError, m_OnErrorClose})
        if (handler) handler(*this);
}

void APIRequest::RequireIdle() const {
    if (m_IsRunning) throw std::logic_error("Already running");
}

void APIRequest::Send(int attempt) {
    Http::Get(APIManager::Instance(), m_Request, [self = shared_from_this(), attempt](const Http::Response& response) {
        using enum Http::Response::Outcome;
        // Below 400 is not yet a success: a 302 goes through OnResponseSuccess, gets the status
        // Unkown and ends in the error handler.
        if (response.outcome == Answered)
            self->Finish(response.status < 400 ? self->OnResponseSuccess(response) : OnResponseError(response));
        else if (response.outcome == TimedOut && attempt < MaxTryCount)
            self->Send(attempt + 1);
        else
            self->Finish(
                {response.outcome == TimedOut ? APIStatus::TimeOut : APIStatus::ConnectionFailur, {0, response.error}});
    });
}

APIRequest::Result APIRequest::OnResponseSuccess(const Http::Response& response) const {
    Result result{.status = APIDefine::ToStatus(response.status), .json = response.body};
    try {
        // An empty body holds no envelope to open and is passed on as it is.
        if (m_IsEncrypt && !response.body.empty()) result.json = APIManager::AESDecode(response.body);
    } catch (const std::runtime_error&) {
        return {APIStatus::DecodeError, {response.status, "Decode Failure"}};
    }
    result.serverTime = Http::ParseDate(response.Header("Date")).value_or(0);
    return result;
}

APIRequest::Result APIRequest::OnResponseError(const Http::Response& response) {
    Result result{APIDefine::ToStatus(response.status), {response.status, fmt::format("HTTP {}", response.status)}};
    try {
        if (!response.body.empty()) result.error = JsonParser::Decode<APIError>(response.body);
    } catch (const JsonError&) {
        // The error set above survives a failed decode: a 404 with an HTML page ends as Unkown
        // with code 404 and "HTTP 404", while an empty body keeps NotFound.
        result.status = APIStatus::Unkown;
    }
    return result;
}

void APIRequest::Finish(Result result) {
    m_Result = std::move(result);
    // Cleared before the handlers are called, so that they may run the request again.
    m_IsRunning = false;
    // The handlers are copied, since they may set others.
    if (APIDefine::IsSuccess(StatusCode())) {
        // The JSON is passed by reference into m_Result, so a handler that calls Run finds it
        // emptied.
        if (const auto handler = m_OnResponse) handler(*this, ResponseJson());
    } else if (StatusCode() != APIStatus::TimeOut) {
        if (const auto handler = m_OnError) handler(*this);
    }
}

}  // namespace loam
