#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/render/Image.h"

namespace engine {

/// What decoding a picture gives: the image, or why there is none.
struct DecodedPicture {
    std::optional<Image> image;
    std::string failure;
};

/// Decodes pictures from outside on a thread of its own, one at a time, so that the game thread goes on drawing and
/// answering touches however long a picture takes; the game thread makes textures of what it is handed. Each picture
/// is handed back on the game thread, at the start of a later frame, in the order they were given. At most one decoded
/// picture waits to be taken, so that a game that runs no frames, as in the background, holds no more than two.
class DecodingWorker {
public:
    /// Runs on the worker's thread with the bytes alone, which is why it is a plain function: it may touch nothing
    /// that the game thread uses, nor log.
    using Decode = DecodedPicture (*)(std::string_view bytes);
    using Callback = std::function<void(DecodedPicture picture)>;

    static DecodingWorker& instance();
    DecodingWorker();
    /// Waits for the picture under way, if any.
    ~DecodingWorker();

    /// `callback` runs exactly once, in a later deliverPictures(), unless cancelAll() comes first. It never leaves the
    /// game thread.
    void decode(std::string bytes, Decode decode, Callback callback);

    /// Runs the callback of the picture that has been decoded, if any. The start of every frame does so.
    void deliverPictures();
    bool hasPendingPictures() const { return !m_callbacks.empty(); }

    /// Forgets the pictures given so far, without their callbacks, and never waits: one under way is decoded to its
    /// end on the worker's thread, which holds nothing else, and let go.
    void cancelAll();

private:
    struct Job {
        std::uint64_t id = 0;
        std::string bytes;
        Decode decode = nullptr;
    };
    struct Result {
        std::uint64_t id = 0;
        DecodedPicture picture;
    };

    void run(const std::stop_token& stop);
    std::optional<Job> awaitJob(const std::stop_token& stop);

    // The game thread's alone.
    std::map<std::uint64_t, Callback> m_callbacks;
    std::uint64_t m_lastId = 0;

    // Shared with the worker's thread.
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<Job> m_jobs;
    std::optional<Result> m_result;
    /// Pictures up to this one have been cancelled: one that was under way is let go when it is done.
    std::uint64_t m_lastCancelledId = 0;

    std::jthread m_thread;
};

}  // namespace engine
