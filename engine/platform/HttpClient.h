#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpWorker;

enum class HttpMethod { Get = 0, Post = 1, Delete = 3 };

struct HttpRequest {
    /// Far more than any reply that the game reads, and little enough to hold in memory.
    static constexpr std::size_t kMostReplyBytes = std::size_t{4} << 20;

    HttpMethod method = HttpMethod::Get;
    std::string url = {};
    std::string body = {};
    /// Whole lines, such as "Content-Encoding: deflate".
    std::vector<std::string> headers = {};
    /// A reply that is longer, or says it will be, fails as a broken one does.
    std::size_t mostBytes = kMostReplyBytes;
    /// For a request that carries a secret: a redirect to another scheme, host or port fails it, instead of sending
    /// the secret there.
    bool keepsToItsOrigin = false;
};

struct HttpResponse {
    /// The status of a reply that arrived whole; 0 when none did.
    int status = 0;
    std::string body;
    /// Why no reply arrived. It never quotes the URL, which may hold a secret.
    std::string error;
    /// Whether it was longer than the request takes, as it would be again.
    bool isTooLong = false;

    /// A whole reply arrived, be it an error page.
    bool arrived() const { return status != 0; }
    bool succeeded() const { return status >= 200 && status < 300; }
};

struct HttpSettings {
    /// Certificates to trust in place of the system's.
    std::string caFile = {};
    /// For the whole of one request.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
};

/// Performs requests on a thread of its own and hands the replies over on the game thread. Only http and https are
/// fetched, redirects lead to https alone, and certificates and host names are verified.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse& response)>;

    static HttpClient& instance();
    HttpClient();
    ~HttpClient();

    /// Applies to requests sent from now on.
    void setSettings(HttpSettings settings) { m_settings = std::move(settings); }

    /// `callback` runs exactly once, in a later deliverReplies(). It never leaves the game thread.
    void send(HttpRequest request, Callback callback);

    /// Runs the callbacks of the requests that have ended. The start of every frame does so.
    void deliverReplies();
    bool hasPendingRequests() const { return !m_callbacks.empty(); }

    /// Abandons the requests under way, without their callbacks, and ends the thread.
    void cancelAll();

private:
    HttpSettings m_settings;
    std::map<std::uint64_t, Callback> m_callbacks;
    std::uint64_t m_lastId = 0;
    std::unique_ptr<HttpWorker> m_worker;
};

}  // namespace engine
