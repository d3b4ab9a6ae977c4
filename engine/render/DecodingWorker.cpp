/*
 * Hands encoded pictures from the game thread to one worker thread and brings the results back. A
 * job goes from the queue to the worker, its result waits in a single slot, and the next delivery
 * on the game thread puts it with the refused and unwanted pictures and runs their callbacks. The
 * callbacks and settled pictures belong to the game thread and need no lock; the queue, its byte
 * count, the result and the marks of the picture under way are touched only under the mutex.
 */
#include "engine/render/DecodingWorker.h"

#include <fmt/core.h>

#include <algorithm>
#include <exception>

#include "engine/core/Immortal.h"

namespace engine {

DecodingWorker& DecodingWorker::instance() {
    return immortal<DecodingWorker>();
}

DecodingWorker::DecodingWorker(std::size_t mostWaitingBytes) : m_mostWaitingBytes(mostWaitingBytes) {}
// The thread is the last member declared, so it is joined before the queue, mutex and condition
// that it uses are destroyed.
DecodingWorker::~DecodingWorker() = default;

DecodingWorker::Id DecodingWorker::decode(std::string bytes, Decode decode, Callback callback,
                                          IsPictureWanted isPictureWanted) {
    // Ids start at 1, which leaves 0 to mean that no picture is under way.
    const Id id = ++m_lastId;
    m_callbacks.emplace(id, Taker{std::move(callback), std::move(isPictureWanted)});
    {
        const std::scoped_lock lock(m_mutex);
        // A picture that fills the bound exactly is still taken: with 32 MB allowed and 30
        // waiting, 2 MB pass and 3 are refused.
        if (m_waitingBytes + bytes.size() > m_mostWaitingBytes) {
            std::string failure = fmt::format(
                "A picture of {} bytes is refused: the pictures that wait to be decoded would take more than {} MB",
                bytes.size(), m_mostWaitingBytes >> 20);
            m_settled.emplace_back(id, DecodedPicture{std::nullopt, std::move(failure), std::move(bytes)});
            return id;
        }
        m_waitingBytes += bytes.size();
        m_jobs.push_back({id, std::move(bytes), std::move(decode)});
    }
    // Started by the first picture, so that a process that decodes none has no thread for it.
    if (!m_thread.joinable()) m_thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
    m_changed.notify_all();
    return id;
}

void DecodingWorker::deliverPictures() {
    if (!hasPendingPictures()) return;
    // Comes before the result is taken, so that a worker held back by that result does not wake to
    // an unwanted picture.
    dropUnwanted();
    std::optional<Result> result;
    {
        const std::scoped_lock lock(m_mutex);
        result = std::exchange(m_result, std::nullopt);
    }
    if (result) {
        m_changed.notify_all();
        m_settled.emplace_back(result->id, std::move(result->picture));
    }
    // Taken out first, since a callback may decode or cancel pictures.
    for (auto& [id, picture] : std::exchange(m_settled, {})) {
        // Taking the entry out before the call keeps a callback from running twice, and finds
        // nothing for a picture that an earlier callback of this batch cancelled.
        const auto entry = m_callbacks.extract(id);
        if (entry && entry.mapped().callback) entry.mapped().callback(std::move(picture));
    }
}

void DecodingWorker::dropUnwanted() {
    for (const auto& [id, taker] : m_callbacks) {
        if (!taker.isPictureWanted || taker.isPictureWanted()) continue;
        if (std::optional<std::string> bytes = removeWaiting(id)) {
            m_settled.emplace_back(id, DecodedPicture{std::nullopt, "", std::move(*bytes)});
        }
    }
}

std::optional<std::string> DecodingWorker::removeWaiting(Id id) {
    const std::scoped_lock lock(m_mutex);
    const auto job = std::ranges::find(m_jobs, id, &Job::id);
    if (job == m_jobs.end()) return std::nullopt;
    // Subtracted before the move, which leaves the string's size unspecified.
    m_waitingBytes -= job->bytes.size();
    std::string bytes = std::move(job->bytes);
    m_jobs.erase(job);
    return bytes;
}

std::size_t DecodingWorker::getWaitingBytes() const {
    const std::scoped_lock lock(m_mutex);
    return m_waitingBytes;
}

void DecodingWorker::cancel(Id id) {
    if (!m_callbacks.erase(id)) return;
    std::erase_if(m_settled, [id](const auto& settled) { return settled.first == id; });
    if (removeWaiting(id)) return;
    {
        // Both places are checked under one lock, since the worker may at any moment turn the
        // picture under way into the result.
        const std::scoped_lock lock(m_mutex);
        if (m_underWayId == id) m_isUnderWayCancelled = true;
        if (m_result && m_result->id == id) m_result.reset();
    }
    m_changed.notify_all();
}

void DecodingWorker::cancelAll() {
    m_callbacks.clear();
    m_settled.clear();
    {
        const std::scoped_lock lock(m_mutex);
        m_jobs.clear();
        m_waitingBytes = 0;
        m_result.reset();
        // Set even when nothing is under way, which does no harm, since awaitJob clears it for
        // each job it takes.
        m_isUnderWayCancelled = true;
    }
    m_changed.notify_all();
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
        if (!m_isUnderWayCancelled) m_result = std::move(result);
        m_underWayId = 0;
    }
}

std::optional<DecodingWorker::Job> DecodingWorker::awaitJob(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    // A picture that waits to be taken holds the next one back, so that decoded pictures never pile up.
    if (!m_changed.wait(lock, stop, [this] { return !m_jobs.empty() && !m_result; })) return std::nullopt;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_waitingBytes -= job.bytes.size();
    m_underWayId = job.id;
    m_isUnderWayCancelled = false;
    return job;
}

}  // namespace engine
