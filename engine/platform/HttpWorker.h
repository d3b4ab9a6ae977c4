#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

/// The HTTP client's thread. It runs any number of transfers side by side, and handles plain data only.
class HttpWorker {
public:
    struct Reply {
        std::uint64_t id = 0;
        HttpResponse response;
    };

    HttpWorker();
    /// Abandons the transfers under way.
    ~HttpWorker();

    void start(std::uint64_t id, HttpRequest request, const HttpSettings& settings);
    std::vector<Reply> takeReplies();

private:
    class Transfer;
    using Transfers = std::vector<std::unique_ptr<Transfer>>;

    void run(const std::stop_token& stop);
    void startWaiting(Transfers& running);
    void collectFinished(Transfers& running);

    CURLM* m_multi = nullptr;
    std::mutex m_mutex;
    Transfers m_waiting;
    std::vector<Reply> m_replies;
    std::jthread m_thread;
};

}  // namespace engine
