/*
 * Pairs each request with its callback by id, while the worker sees only the id and plain data.
 * Replies wait in the worker until the game thread collects them, so callbacks run there. The
 * worker is made by the first request, and again by the first one after a cancellation.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Immortal.h"
#include "engine/platform/HttpWorker.h"

namespace engine {

HttpClient& HttpClient::instance() {
    return immortal<HttpClient>();
}

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request, Callback callback) {
    if (!m_worker) m_worker = std::make_unique<HttpWorker>();
    m_callbacks.emplace(++m_lastId, std::move(callback));
    m_worker->start(m_lastId, std::move(request), m_settings);
}

void HttpClient::deliverReplies() {
    if (!hasPendingRequests()) return;
    for (const HttpWorker::Reply& reply : m_worker->takeReplies()) {
        // Taken out first, since a callback may send or cancel requests.
        const auto entry = m_callbacks.extract(reply.id);
        // The entry is gone if an earlier callback in this loop cancelled everything; the
        // remaining replies are then dropped.
        if (entry && entry.mapped()) entry.mapped()(reply.response);
    }
}

void HttpClient::cancelAll() {
    m_worker.reset();
    m_callbacks.clear();
}

}  // namespace engine
