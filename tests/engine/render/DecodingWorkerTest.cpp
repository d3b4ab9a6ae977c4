/*
 * Checks a worker that decodes pictures on a thread of its own and hands the results over on the
 * thread that calls deliverPictures. The decode function waits at a shared gate, so a test can
 * hold one decode under way while it queues, cancels or refuses others, then open the gate and
 * deliver. Results gather in m_answers as short strings, and decodesStarted shows how many
 * requests reached the decoder. The usual order is to queue, await the first start, act, open the
 * gate, deliver and compare.
 */
#include "engine/render/DecodingWorker.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A decode is a plain function, so what the tests hold it with is shared.
std::mutex gateMutex;
// Guarded by gateMutex, since the test's thread writes it while the decoding thread waits on it.
bool isGateOpen = false;
std::condition_variable gateOpened;
// Raised before the gate is waited for, so a test can tell that a decode is under way while it is
// still held.
std::atomic<int> decodesStarted = 0;
std::atomic<std::thread::id> decodingThread;

/// A picture as wide as the bytes are many, once the gate opens.
DecodedPicture DecodeBehindTheGate(std::string_view bytes) {
    decodingThread = std::this_thread::get_id();
    ++decodesStarted;
    std::unique_lock lock(gateMutex);
    gateOpened.wait(lock, [] { return isGateOpen; });
    // Thrown only once the gate is open, so a failing decode takes its turn like the others; its
    // message becomes the answer.
    if (bytes == "throw") throw std::runtime_error("out of memory");
    return {Image(static_cast<int>(bytes.size()), 1), ""};
}

class DecodingWorkerTest : public testing::Test {
protected:
    DecodingWorkerTest() { closeGate(); }
    // This body runs before the members are destroyed, so a decode still held at the gate is let
    // go before m_worker is.
    ~DecodingWorkerTest() override { openGate(); }

    static void closeGate() {
        const std::scoped_lock lock(gateMutex);
        isGateOpen = false;
        // The count is shared by the whole program, so it must start again from zero with each
        // closed gate.
        decodesStarted = 0;
    }

    static void openGate() {
        {
            const std::scoped_lock lock(gateMutex);
            isGateOpen = true;
        }
        gateOpened.notify_all();
    }

    /// Each answer is the picture's width, or the failure, or "unwanted" for neither, with the bytes given back.
    DecodingWorker::Id decode(std::string bytes, IsPictureWanted isPictureWanted = {}) {
        return m_worker.decode(
            std::move(bytes), DecodeBehindTheGate,
            [this](DecodedPicture picture) {
                const std::string givenBack =
                    picture.undecodedBytes.empty() ? "" : " " + std::move(picture.undecodedBytes);
                m_answers.push_back(picture.image             ? std::to_string(picture.image->getWidth())
                                    : picture.failure.empty() ? "unwanted" + givenBack
                                                              : picture.failure + givenBack);
            },
            std::move(isPictureWanted));
    }

    /// Delivers as the frames do, until nothing is left or a while has passed.
    void deliverAll() {
        // The deadline turns a picture that never comes into a failed expectation rather than a
        // test that hangs.
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             m_worker.hasPendingPictures() && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_worker.deliverPictures();
        }
    }

    static void awaitDecodesStarted(int count) {
        while (decodesStarted < count) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static constexpr std::size_t kMostWaitingBytes = 10;

    // Declared before m_worker and so destroyed after it, because the callbacks given to the
    // worker write here.
    std::vector<std::string> m_answers;
    DecodingWorker m_worker{kMostWaitingBytes};
};

TEST_F(DecodingWorkerTest, TheGameThreadNeverWaitsForADecodeAndGetsEachPictureInTurn) {
    // Together these are 1 + 5 + 3 = 9 bytes, within the bound of 10 even if none has left the
    // queue yet.
    for (const char* bytes : {"a", "throw", "abc"}) {
        decode(bytes);
    }
    awaitDecodesStarted(1);
    // The gate is still closed, so a deliverPictures that waited for the decode would never return
    // from this loop.
    for (int frame = 0; frame < 10; ++frame) {
        m_worker.deliverPictures();
    }
    EXPECT_THAT(m_answers, IsEmpty());
    EXPECT_TRUE(m_worker.hasPendingPictures());
    EXPECT_NE(decodingThread.load(), std::this_thread::get_id());

    openGate();
    deliverAll();
    EXPECT_THAT(m_answers, ElementsAre("1", "out of memory", "3"));
    EXPECT_FALSE(m_worker.hasPendingPictures());
}

TEST_F(DecodingWorkerTest, APictureThatWaitsToBeTakenHoldsTheNextOneBack) {
    openGate();
    for (const char* bytes : {"a", "bb", "ccc"}) {
        decode(bytes);
    }
    awaitDecodesStarted(1);
    // With the gate open the first decode ends at once; the pause gives the second time to start,
    // were it not held back until the first is delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(decodesStarted, 1);
    deliverAll();
    EXPECT_THAT(m_answers, ElementsAre("1", "2", "3"));
}

TEST_F(DecodingWorkerTest, CancellingForgetsEveryPictureAtOnceAndLetsTheOneUnderWayEnd) {
    decode("a");
    decode("bb");
    awaitDecodesStarted(1);
    m_worker.cancelAll();
    EXPECT_FALSE(m_worker.hasPendingPictures());

    openGate();
    decode("ccc");
    deliverAll();
    EXPECT_THAT(m_answers, ElementsAre("3"));
    // The two are "a" and "ccc": "bb" was forgotten while it waited and never reached the decoder.
    EXPECT_EQ(decodesStarted, 2);
}

TEST_F(DecodingWorkerTest, APictureThatNobodyWantsWhenAFrameStartsLeavesTheQueueUndecoded) {
    bool isPictureWanted = true;
    const auto wanted = [&isPictureWanted] { return isPictureWanted; };
    decode("a", wanted);
    awaitDecodesStarted(1);
    decode("bb", wanted);
    decode("ccc");
    m_worker.deliverPictures();
    // "bb" and "ccc" make 2 + 3 = 5; "a" has left the queue and no longer counts.
    EXPECT_EQ(m_worker.getWaitingBytes(), 5);
    EXPECT_THAT(m_answers, IsEmpty());

    // The one under way is decoded all the same.
    isPictureWanted = false;
    // The question is put again on each delivery, so "bb" goes now, while "ccc", queued without a
    // question, stays.
    m_worker.deliverPictures();
    EXPECT_EQ(m_worker.getWaitingBytes(), 3);
    EXPECT_THAT(m_answers, ElementsAre("unwanted bb"));
    openGate();
    deliverAll();
    EXPECT_THAT(m_answers, ElementsAre("unwanted bb", "1", "3"));
    EXPECT_EQ(decodesStarted, 2);
}

TEST_F(DecodingWorkerTest, APictureThatWouldTakeTheQueuePastItsBoundIsRefused) {
    decode("a");
    awaitDecodesStarted(1);
    decode("bbbbbb");
    // 6 + 5 = 11 would pass the bound of 10, so this one is refused; the next still fits, as 6 + 4
    // is exactly 10.
    decode("ccccc");
    decode("dddd");
    EXPECT_EQ(m_worker.getWaitingBytes(), kMostWaitingBytes);
    openGate();
    deliverAll();
    // Its bytes come back, to be kept for whoever asks next, since a later turn may have room for them.
    EXPECT_THAT(m_answers, ElementsAre(testing::AllOf(testing::HasSubstr("A picture of 5 bytes is refused"),
                                                      testing::EndsWith(" ccccc")),
                                       "1", "6", "4"));
}

TEST_F(DecodingWorkerTest, CancellingOnePictureForgetsItWhetherItWaitsOrIsUnderWay) {
    const DecodingWorker::Id underWay = decode("a");
    awaitDecodesStarted(1);
    const DecodingWorker::Id waiting = decode("bb");
    decode("ccc");
    m_worker.cancel(underWay);
    m_worker.cancel(waiting);
    EXPECT_EQ(m_worker.getWaitingBytes(), 3);
    EXPECT_TRUE(m_worker.hasPendingPictures());

    openGate();
    deliverAll();
    EXPECT_THAT(m_answers, ElementsAre("3"));
    EXPECT_EQ(decodesStarted, 2);
}

TEST_F(DecodingWorkerTest, APictureCancelledWhileUnderWayIsNotHandedOverAndHoldsNoOtherBack) {
    const std::function<void(DecodingWorker::Id)> cancellations[] = {
        [this](DecodingWorker::Id id) { m_worker.cancel(id); }, [this](DecodingWorker::Id) { m_worker.cancelAll(); }};
    for (const auto& cancel : cancellations) {
        // Each pass needs a closed gate and a count of zero, or the start awaited below could be
        // one from the pass before.
        closeGate();
        const DecodingWorker::Id underWay = decode("a");
        awaitDecodesStarted(1);
        cancel(underWay);
        openGate();
        // No frame takes the cancelled picture, so it must not wait to be taken.
        decode("bb");
        // Unlike awaitDecodesStarted this gives up after a while, so a worker stuck on the
        // cancelled picture fails the test instead of hanging it.
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             decodesStarted < 2 && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(decodesStarted, 2);
        deliverAll();
        // The exchange also empties the answers for the next way of cancelling.
        EXPECT_THAT(std::exchange(m_answers, {}), ElementsAre("2"));
    }
}

}  // namespace
