/*
 * Runs all downloads on one curl multi handle, which moves only while Poll is called. Get adds a
 * Transfer to the run's Client, and curl fills its response through Receive during Poll. Poll then
 * marks the transfers that have ended, calls back for those whose owner still lives, and last
 * erases the finished and the ownerless ones.
 */
#include "engine/net/Http.h"

#include <cmath>
#include <list>
#include <stdexcept>

#include <curl/curl.h>

#include "engine/core/Errors.h"
#include "engine/core/PerRun.h"

namespace loam::Http {
namespace {

constexpr long MostRedirects = 8;

// One request, on its way for as long as this exists.
class Transfer {
public:
    Transfer(CURLM* multi, const Request& request)
        : m_Multi(multi), m_Easy(curl_easy_init()), m_MostBodyBytes(request.mostBodyBytes) {
        if (!m_Easy) throw std::runtime_error("cannot start an HTTP transfer");
        // curl takes "Name:" as an order to leave the header out and sends an empty one for
        // "Name;", so an empty value needs the semicolon.
        for (const auto& [name, value] : request.headers)
            m_Headers = curl_slist_append(m_Headers, (name + (value.empty() ? ";" : ": ") + value).c_str());
        curl_easy_setopt(m_Easy, CURLOPT_URL, request.url.c_str());
        // curl copies the URL but not this list, which therefore has to live as long as the
        // handle.
        curl_easy_setopt(m_Easy, CURLOPT_HTTPHEADER, m_Headers);
        curl_easy_setopt(m_Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_Easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(m_Easy, CURLOPT_MAXREDIRS, MostRedirects);
        curl_easy_setopt(m_Easy, CURLOPT_ACCEPT_ENCODING, "");
        // curl reads a timeout of 0 as none at all, so 0.0004 seconds, which round to 0 ms, become
        // 1 ms.
        curl_easy_setopt(m_Easy, CURLOPT_TIMEOUT_MS, std::max(std::lround(request.timeoutSeconds * 1000), 1L));
        curl_easy_setopt(m_Easy, CURLOPT_NOSIGNAL, 1L);
        // Giving up must not wait for a name lookup that hangs.
        curl_easy_setopt(m_Easy, CURLOPT_QUICK_EXIT, 1L);
        // A body that says beforehand that it is too long is refused before any of it comes.
        curl_easy_setopt(m_Easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_MostBodyBytes));
        curl_easy_setopt(m_Easy, CURLOPT_WRITEFUNCTION, &Receive);
        // curl keeps this address, here for Receive and below for Poll, so a Transfer must stay
        // where it was made. That is why it cannot be copied and why Client keeps a list.
        curl_easy_setopt(m_Easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_Easy, CURLOPT_PRIVATE, this);
        curl_multi_add_handle(m_Multi, m_Easy);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The handle leaves the multi handle before it is cleaned up, and the headers go last because
    // it refers to them. Destroying a transfer that is still under way cancels it.
    ~Transfer() {
        curl_multi_remove_handle(m_Multi, m_Easy);
        curl_easy_cleanup(m_Easy);
        curl_slist_free_all(m_Headers);
    }

    void Finish(CURLcode result) {
        using enum Response::Outcome;
        // Answered means only that a whole reply came: a 404 is Answered too, with its status to
        // tell.
        response.outcome = result == CURLE_OK ? Answered : result == CURLE_OPERATION_TIMEDOUT ? TimedOut : Failed;
        // When Receive refuses bytes, curl reports just a write error, so the flag is what leads
        // to the real reason.
        if (m_IsTooLong || result == CURLE_FILESIZE_EXCEEDED)
            response.error = "the body is longer than " + std::to_string(m_MostBodyBytes) + " bytes";
        else if (result != CURLE_OK)
            response.error = curl_easy_strerror(result);
        // What came of a body that failed is not an answer.
        if (result != CURLE_OK) response.body.clear();
        long status = 0;
        curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &status);
        // Stays 0 when no reply came.
        response.status = static_cast<int>(status);
        // The -1 asks for the headers of the last reply only, which leaves out those of the
        // redirects before it.
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(m_Easy, CURLH_HEADER, -1, header));)
            response.headers.emplace_back(header->name, header->value);
        isFinished = true;
    }

    Life owner;
    std::function<void(const Response&)> onDone;
    Response response;
    bool isFinished = false;

private:
    // Taking in fewer bytes than were given ends the transfer.
    static size_t Receive(char* data, size_t, size_t count, void* self) noexcept {
        Transfer& transfer = *static_cast<Transfer*>(self);
        std::string& body = transfer.response.body;
        // The body never grows past the limit, so the difference cannot wrap. With a limit of 100
        // and 90 bytes held, 10 more are taken and 11 are refused.
        if (count > transfer.m_MostBodyBytes - body.size()) {
            transfer.m_IsTooLong = true;
            return 0;
        }
        // No exception may pass through curl's C code, so running out of memory also ends the
        // transfer as a failed write.
        try {
            body.append(data, count);
            return count;
        } catch (const std::exception&) {
            return 0;
        }
    }

    CURLM* m_Multi;
    CURL* m_Easy;
    std::size_t m_MostBodyBytes;
    bool m_IsTooLong = false;
    curl_slist* m_Headers = nullptr;
};

struct Client {
    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Client() {
        // Transfers take themselves off the multi handle when destroyed, so they must go before
        // it.
        transfers.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    CURLM* multi = nullptr;
    std::list<Transfer> transfers;
};

}  // namespace

std::string Response::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && curl_strnequal(key.data(), name.data(), name.size())) return value;
    return {};
}

// Only queues the request. Nothing is sent before the next Poll, so the callback cannot run inside
// this call.
void Get(const Tracked& owner, const Request& request, std::function<void(const Response&)> onDone) {
    Client& client = PerRun<Client>();
    Transfer& transfer = client.transfers.emplace_back(client.multi, request);
    transfer.owner = owner.GetLife();
    transfer.onDone = std::move(onDone);
}

std::optional<std::int64_t> ParseDate(const std::string& text) {
    // curl gives -1 for a text that is no date, and dates before 1970 are refused along with it.
    const std::int64_t seconds = curl_getdate(text.c_str(), nullptr);
    return seconds < 0 ? std::nullopt : std::optional(seconds);
}

bool IsBusy() {
    // Asking must not make the Client, or a run without requests would start curl.
    const Client* client = PerRunIfMade<Client>();
    return client && !client->transfers.empty();
}

void Poll() {
    Client* client = PerRunIfMade<Client>();
    if (!client || client->transfers.empty()) return;

    int count = 0;
    curl_multi_perform(client->multi, &count);
    // This loop only marks what has ended. The callbacks wait until curl's messages have been
    // read.
    while (const CURLMsg* message = curl_multi_info_read(client->multi, &count)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (message->msg == CURLMSG_DONE) transfer->Finish(message->data.result);
    }

    // Callbacks may add to the list.
    for (Transfer& transfer : client->transfers)
        if (transfer.isFinished && transfer.owner.IsAlive()) Guarded([&] { transfer.onDone(transfer.response); });
    // Erased only after the callbacks, since the response they are given lives in the transfer.
    // One whose owner has gone is dropped even when it is only half done.
    client->transfers.remove_if([](const Transfer& it) { return it.isFinished || !it.owner.IsAlive(); });
}

}  // namespace loam::Http
