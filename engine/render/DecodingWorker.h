#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PictureWanted.h"

namespace engine {

/// What decoding a picture gives: the image, or why there is none. A picture that nobody wanted any more by the time
/// its turn came has neither. One that left the queue undecoded, for that or for want of room, has its bytes back, so
/// that they can be kept for whoever asks for it next.
struct DecodedPicture {
    std::optional<Image> image;
    std::string failure;
    std::string undecodedBytes = {};
};

/// Decodes pictures from outside on a thread of its own, one at a time, so that the game thread goes on drawing and
/// answering touches however long a picture takes; the game thread makes textures of what it is handed. Each picture
/// is handed back on the game thread, at the start of a later frame. At most one decoded picture waits to be taken, so
/// that a game that runs no frames, as in the background, holds no more than two; and the bytes that wait their turn
/// are bounded, since outside input can send pictures faster than they are decoded.
class DecodingWorker {
public:
    /// Runs on the worker's thread with the bytes and what it holds by value: it may touch nothing that the game thread
    /// uses, nor log.
    using Decode = std::function<DecodedPicture(std::string_view bytes)>;
    using Callback = std::function<void(DecodedPicture picture)>;
    using Id = std::uint64_t;

    /// Sixteen of the largest pictures taken: more than the rows of a screen ever wait for.
    static constexpr std::size_t kMostWaitingBytes = std::size_t{32} << 20;

    static DecodingWorker& instance();
    explicit DecodingWorker(std::size_t mostWaitingBytes = kMostWaitingBytes);
    /// Waits for the picture under way, if any.
    ~DecodingWorker();

    /// `callback` runs exactly once, in a later deliverPictures(), unless the picture is cancelled first. It never
    /// leaves the game thread. A picture that `isPictureWanted` no longer wants when a frame starts leaves the queue
    /// without being decoded, and its callback is given its bytes back, with neither image nor failure; so is one whose
    /// bytes would take the queue past its bound, but with a failure that says so. One under way is always decoded to
    /// its end and handed over.
    Id decode(std::string bytes, Decode decode, Callback callback, IsPictureWanted isPictureWanted = {});

    /// Runs the callbacks of the picture that has been decoded, if any, and of those that have left the queue. The
    /// start of every frame does so.
    void deliverPictures();
    bool hasPendingPictures() const { return !m_callbacks.empty(); }
    /// The bytes of the pictures that wait their turn, the one under way aside.
    std::size_t getWaitingBytes() const;

    /// Forgets the picture without its callback. It leaves the queue if it is waiting there; one under way is decoded
    /// to its end and let go.
    void cancel(Id id);
    /// Forgets every picture given so far, as cancel() does each, and never waits, so that shutting down is quick.
    void cancelAll();

private:
    struct Job {
        Id id = 0;
        std::string bytes;
        Decode decode;
    };
    struct Result {
        Id id = 0;
        DecodedPicture picture;
    };
    struct Taker {
        Callback callback;
        IsPictureWanted isPictureWanted;
    };

    void run(const std::stop_token& stop);
    std::optional<Job> awaitJob(const std::stop_token& stop);
    /// Takes out of the queue the pictures that nobody wants any more, and settles them.
    void dropUnwanted();
    /// Takes the job out of the queue, and gives its bytes; nothing when it is not there, being under way or done.
    std::optional<std::string> removeWaiting(Id id);

    // The game thread's alone.
    std::map<Id, Taker> m_callbacks;
    /// Pictures that left the queue undecoded, to be handed back at the next delivery.
    std::vector<std::pair<Id, DecodedPicture>> m_settled;
    Id m_lastId = 0;
    std::size_t m_mostWaitingBytes;

    // Shared with the worker's thread.
    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<Job> m_jobs;
    std::size_t m_waitingBytes = 0;
    std::optional<Result> m_result;
    /// The picture under way, and whether it has been cancelled since, so that it is let go when it is done.
    Id m_underWayId = 0;
    bool m_isUnderWayCancelled = false;

    std::jthread m_thread;
};

}  // namespace engine
