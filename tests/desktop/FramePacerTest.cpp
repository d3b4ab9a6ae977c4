/*
 * Tests the pacing of frames on made-up time points, so ten seconds of play take no real waiting.
 * BeginFrame is given the moment a frame starts and returns the game time to advance by.
 * GetNextFrameTime then gives the earliest start of the next frame, and Restart sets where the
 * count begins.
 */
#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr FramePacer::Seconds kRefresh(1.0 / 60);

struct Played {
    int frames = 0;
    double gameSeconds = 0;
};

/// Ten seconds of frames that each take `work`, on a display without vsync.
Played PlayTenSeconds(FramePacer::Clock::duration work) {
    FramePacer pacer;
    Played played;
    FramePacer::Clock::time_point now;
    pacer.Restart(now);
    // A frame starts when its work is done or when the pacer allows, whichever is later, so 1 ms
    // of work leaves the pacer to hold the rate at about 600 frames.
    for (const auto end = now + 10s; now < end; now = std::max(now + work, pacer.GetNextFrameTime())) {
        played.gameSeconds += pacer.BeginFrame(now, kRefresh);
        ++played.frames;
    }
    return played;
}

TEST(FramePacerTest, CapsAFastMachineAtTheDisplaysRate) {
    EXPECT_NEAR(PlayTenSeconds(1ms).frames, 600, 10);
}

TEST(FramePacerTest, GameTimeKeepsUpWithRealTimeAtAnyFrameRate) {
    for (const auto work : {1ms, 18ms, 22ms, 40ms, 90ms}) {
        EXPECT_NEAR(PlayTenSeconds(work).gameSeconds, 10, 0.2) << work.count() << " ms a frame";
    }
}

TEST(FramePacerTest, JitterGivesEqualStepsAndAHitchNoJump) {
    FramePacer pacer;
    FramePacer::Clock::time_point now;
    pacer.Restart(now);
    for (const auto gap : {14ms, 19ms, 17ms, 20ms, 13ms}) {
        EXPECT_FLOAT_EQ(pacer.BeginFrame(now += gap, kRefresh), kRefresh.count());
    }
    EXPECT_LE(pacer.BeginFrame(now += 5s, kRefresh), 0.1f);
    EXPECT_GT(pacer.GetNextFrameTime(), now);
}

}  // namespace
