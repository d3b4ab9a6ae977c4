#include "engine/render/DecodingWorker.h"

#include <exception>
#include <utility>

#include "engine/core/Immortal.h"

namespace engine {

DecodingWorker& DecodingWorker::instance() {
    return immortal<DecodingWorker>();
}

DecodingWorker::DecodingWorker() = default;
DecodingWorker::~DecodingWorker() = default;

void DecodingWorker::decode(std::string bytes, Decode decode, Callback callback) {
    // Started by the first picture, so that a process that decodes none has no thread for it.
    if (!m_thread.joinable()) m_thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
    m_callbacks.emplace(++m_lastId, std::move(callback));
    {
        const std::scoped_lock lock(m_mutex);
        m_jobs.push_back({m_lastId, std::move(bytes), decode});
    }
    m_changed.notify_all();
}

void DecodingWorker::deliverPictures() {
    if (!hasPendingPictures()) return;
    std::optional<Result> result;
    {
        const std::scoped_lock lock(m_mutex);
        result = std::exchange(m_result, std::nullopt);
    }
    if (!result) return;
    m_changed.notify_all();
    // Taken out first, since a callback may decode or cancel pictures.
    const auto entry = m_callbacks.extract(result->id);
    if (entry && entry.mapped()) entry.mapped()(std::move(result->picture));
}

void DecodingWorker::cancelAll() {
    m_callbacks.clear();
    const std::scoped_lock lock(m_mutex);
    m_jobs.clear();
    m_result.reset();
    m_lastCancelledId = m_lastId;
}

void DecodingWorker::run(const std::stop_token& stop) {
    while (std::optional<Job> job = awaitJob(stop)) {
        Result result{job->id, {}};
        try {
            result.picture = job->decode(job->bytes);
        } catch (const std::exception& error) {
            result.picture = {std::nullopt, error.what()};
        }
        const std::scoped_lock lock(m_mutex);
        if (result.id > m_lastCancelledId) m_result = std::move(result);
    }
}

std::optional<DecodingWorker::Job> DecodingWorker::awaitJob(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    // A picture that waits to be taken holds the next one back, so that decoded pictures never pile up.
    if (!m_changed.wait(lock, stop, [this] { return !m_jobs.empty() && !m_result; })) return std::nullopt;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    return job;
}

}  // namespace engine
