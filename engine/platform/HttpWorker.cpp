/*
 * Runs libcurl transfers on one background thread. The caller's thread builds a transfer and puts
 * it in the waiting list; the worker thread moves it to its own running list, drives it, and turns
 * its end into a reply that the caller picks up later. The mutex guards only the waiting list and
 * the replies, as the running list never leaves the worker thread. A wakeup follows each new
 * request and the stop request, because the thread otherwise sleeps in the poll.
 */
#include "engine/platform/HttpWorker.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
// A redirect never leads from https to plain http.
constexpr const char* kRedirectProtocols = "https";
constexpr long kMostRedirects = 5;
// New requests and the end of the thread cut the sleep short.
constexpr int kLongestSleepMs = 60'000;

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::string partOf(const Url& url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url.get(), part, &text, flags) != CURLUE_OK) return "";
    // libcurl allocates the text, so it is copied and then given back with curl_free().
    std::string copy = text;
    curl_free(text);
    return copy;
}

/// The scheme, host and port of an address, the port spelled out; empty for an address that cannot be read.
std::string originOf(const char* address) {
    const Url url(curl_url(), curl_url_cleanup);
    if (!address || curl_url_set(url.get(), CURLUPART_URL, address, 0) != CURLUE_OK) return "";
    std::string host = partOf(url, CURLUPART_HOST);
    // Host names ignore case, so two spellings of one host must compare equal. The default port is
    // filled in for the same reason: an https address without a port equals one that says 443.
    std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
    return partOf(url, CURLUPART_SCHEME) + "://" + host + ":" + partOf(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

}  // namespace

/// One request, with everything that libcurl points to while it runs.
class HttpWorker::Transfer {
public:
    // libcurl keeps pointers to this object and to the request's body, so a transfer must stay at
    // one address. The lists hold it by unique_ptr, and moving that does not move the transfer.
    Transfer(std::uint64_t id, HttpRequest request, const HttpSettings& settings)
        : m_id(id), m_request(std::move(request)) {
        describeRequest();
        applyLimits(settings);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_WRITEFUNCTION, appendBytes);
        set(CURLOPT_WRITEDATA, this);
    }

    ~Transfer() {
        // The handle goes before the header list that it points to. It must have left the multi
        // handle by now, which run() and collectFinished() see to.
        curl_easy_cleanup(m_handle);
        curl_slist_free_all(m_headers);
    }

    CURL* getHandle() const { return m_handle; }

    // Called once, after the transfer has ended, since it moves the received bytes out. The two
    // flags are checked before the result because libcurl reports a stop by our own callbacks only
    // as a general write or abort error.
    Reply finish(CURLcode result) {
        if (m_isTooLong || result == CURLE_FILESIZE_EXCEEDED) {
            return {m_id, {0, "", fmt::format("the reply is longer than {} bytes", m_request.mostBytes), true}};
        }
        if (m_hasLeftItsOrigin) return {m_id, {0, "", "a redirect led to another scheme, host or port"}};
        // The fixed text for the error code, which holds nothing of the request.
        if (result != CURLE_OK) return {m_id, {0, "", curl_easy_strerror(result)}};
        long status = 0;
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        return {m_id, {static_cast<int>(status), std::move(m_received), ""}};
    }

private:
    static std::size_t appendBytes(char* bytes, std::size_t, std::size_t count, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        // Counted before it is kept, so that a reply without an end, or one that lies about its length, stops here.
        self.m_isTooLong = count > self.m_request.mostBytes - self.m_received.size();
        if (self.m_isTooLong) return 0;
        self.m_received.append(bytes, count);
        return count;
    }

    /// Runs before each request that the transfer sends, redirects included.
    static int checkOrigin(void* transfer, char*, char*, int, int) {
        auto& self = *static_cast<Transfer*>(transfer);
        const char* address = nullptr;
        curl_easy_getinfo(self.m_handle, CURLINFO_EFFECTIVE_URL, &address);
        self.m_hasLeftItsOrigin = originOf(address) != originOf(self.m_request.url.c_str());
        return self.m_hasLeftItsOrigin ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
    }

    // The value goes through a variadic call unconverted, so its type must be exactly what the
    // option expects: long for plain numbers, curl_off_t for the LARGE ones. Hence the casts and
    // the L suffixes.
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(m_handle, option, value);
    }

    // libcurl copies the URL but not the body or the header list, which therefore live as long as
    // the transfer. The body's size is given explicitly, so zero bytes in it are sent too.
    void describeRequest() {
        set(CURLOPT_URL, m_request.url.c_str());
        for (const std::string& header : m_request.headers) {
            m_headers = curl_slist_append(m_headers, header.c_str());
        }
        set(CURLOPT_HTTPHEADER, m_headers);
        if (m_request.method == HttpMethod::Delete) set(CURLOPT_CUSTOMREQUEST, "DELETE");
        if (m_request.method == HttpMethod::Post) {
            set(CURLOPT_POSTFIELDS, m_request.body.data());
            set(CURLOPT_POSTFIELDSIZE, static_cast<long>(m_request.body.size()));
        }
    }

    void applyLimits(const HttpSettings& settings) {
        set(CURLOPT_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
        // An address without a scheme fails, instead of being taken for a host.
        set(CURLOPT_DEFAULT_PROTOCOL, "none");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMostRedirects);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.caFile.empty()) set(CURLOPT_CAINFO, settings.caFile.c_str());
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()));
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_request.mostBytes));
        if (m_request.keepsToItsOrigin) {
            set(CURLOPT_PREREQFUNCTION, checkOrigin);
            set(CURLOPT_PREREQDATA, this);
        }
    }

    std::uint64_t m_id;
    HttpRequest m_request;
    std::string m_received;
    // Set by the callbacks on the worker thread and read by finish(), to tell why the transfer was
    // stopped.
    bool m_isTooLong = false;
    bool m_hasLeftItsOrigin = false;
    CURL* m_handle = curl_easy_init();
    curl_slist* m_headers = nullptr;
};

HttpWorker::HttpWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    // Last, since the thread uses the multi handle from its first step.
    m_thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

HttpWorker::~HttpWorker() {
    // The order matters: the stop is requested before the wakeup so that the woken thread sees it,
    // and the join lets run() detach its transfers before the multi handle is freed. Waiting
    // transfers were never attached and only need to go before the global cleanup.
    m_thread.request_stop();
    curl_multi_wakeup(m_multi);
    m_thread.join();
    m_waiting.clear();
    curl_multi_cleanup(m_multi);
    curl_global_cleanup();
}

void HttpWorker::start(std::uint64_t id, HttpRequest request, const HttpSettings& settings) {
    const std::scoped_lock lock(m_mutex);
    // The settings are applied while the transfer is built, so later changes to them do not reach
    // it.
    m_waiting.push_back(std::make_unique<Transfer>(id, std::move(request), settings));
    curl_multi_wakeup(m_multi);
}

std::vector<HttpWorker::Reply> HttpWorker::takeReplies() {
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_replies, {});
}

void HttpWorker::run(const std::stop_token& stop) {
    Transfers running;
    while (!stop.stop_requested()) {
        startWaiting(running);
        int unfinished = 0;
        curl_multi_perform(m_multi, &unfinished);
        collectFinished(running);
        // Finished transfers are collected before this sleep, so their replies do not wait for it.
        // Network activity and libcurl's own timers end it early. A wakeup sent before the poll
        // begins makes it return at once, so a request added just after startWaiting() is not left
        // lying.
        curl_multi_poll(m_multi, nullptr, 0, kLongestSleepMs, nullptr);
    }
    // Handles must leave the multi handle before `running` destroys them.
    for (const auto& transfer : running) {
        curl_multi_remove_handle(m_multi, transfer->getHandle());
    }
}

void HttpWorker::startWaiting(Transfers& running) {
    const std::scoped_lock lock(m_mutex);
    for (auto& transfer : std::exchange(m_waiting, {})) {
        curl_multi_add_handle(m_multi, transfer->getHandle());
        running.push_back(std::move(transfer));
    }
}

void HttpWorker::collectFinished(Transfers& running) {
    int messagesLeft = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_multi, &messagesLeft)) {
        const auto transfer = std::ranges::find(running, message->easy_handle, &Transfer::getHandle);
        // The result is read first, since removing the handle invalidates the message, and the
        // reply is made before the erase destroys the transfer.
        Reply reply = (*transfer)->finish(message->data.result);
        curl_multi_remove_handle(m_multi, message->easy_handle);
        running.erase(transfer);

        // Locked only for the handover, so the game thread never waits for network work.
        const std::scoped_lock lock(m_mutex);
        m_replies.push_back(std::move(reply));
    }
}

}  // namespace engine
