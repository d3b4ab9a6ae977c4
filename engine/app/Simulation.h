#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/app/Runtime.h"
#include "engine/scene/Node.h"

namespace engine {

/// A host with no window: it runs frames of 1/60 s as fast as it can under a virtual clock, and plays the user's part
/// through the real input dispatch. The driver and the tests are built on it.
class Simulation : public Runtime {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
    /// Where the virtual clock starts, in seconds since the epoch.
    static constexpr double kStartTime = 1'700'000'000;

    Simulation();
    ~Simulation();

    void runFrames(int count);
    /// Runs a frame in which no time passes, which hands over replies and decoded pictures without moving the clock.
    void runStillFrame() { runFrame(0); }
    void runSeconds(double seconds);
    /// Runs frames until `condition` holds; false when it still does not after `limitSeconds`.
    bool runUntil(const std::function<bool()>& condition, double limitSeconds = 60);
    /// Moves the clock on without running frames.
    void skipTime(double seconds) { m_skippedSeconds += seconds; }
    std::int64_t getFrameCount() const { return m_frameCount; }

    // Each gesture runs a frame after every step of it. In the background, gestures reach nothing.

    void tap(Point location);
    void drag(Point from, Point to, int moves = 10);
    void pressKey(KeyCode key);
    /// Taps findShown(name) at its touch point; false when there is no such node.
    [[nodiscard]] bool press(std::string_view name);

    /// The topmost node of that name that is shown with its touch point on the screen; null when there is none.
    static Node* findShown(std::string_view name);
    static Point centreOnScreen(const Node& node);
    static Point touchPointOnScreen(const Node& node);

private:
    std::int64_t m_frameCount = 0;
    double m_skippedSeconds = 0;
};

}  // namespace engine
