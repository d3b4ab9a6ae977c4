#pragma once

#include <chrono>

/// Keeps frames to the display's rate where vsync does not, and says how much game time each stands for.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;

    /// Forgets the time that has passed, as after a stay in the background.
    void Restart(Clock::time_point now);

    /// The seconds by which the game is to advance in the frame that begins now.
    float BeginFrame(Clock::time_point now, Seconds refreshInterval);
    Clock::time_point GetNextFrameTime() const { return m_nextFrame; }

private:
    Clock::time_point m_lastFrame;
    Clock::time_point m_nextFrame;
    /// Real time that the game has not yet been given, or has been given in advance.
    Seconds m_owed{0};
};
