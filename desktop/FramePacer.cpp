#include "desktop/FramePacer.h"

#include <algorithm>

namespace {

/// After a longer hitch the game slows down instead of jumping.
constexpr FramePacer::Seconds kLongestStep{0.1};
/// A display's stated rate is rounded. Pacing a little faster leaves the last word to vsync, where there is one.
constexpr double kShareOfInterval = 0.99;

}  // namespace

void FramePacer::Restart(Clock::time_point now) {
    *this = {};
    m_lastFrame = m_nextFrame = now;
}

float FramePacer::BeginFrame(Clock::time_point now, Seconds refreshInterval) {
    const auto wait = std::chrono::duration_cast<Clock::duration>(refreshInterval * kShareOfInterval);
    m_nextFrame = std::max(m_nextFrame, now - wait / 2) + wait;
    m_owed += std::min<Seconds>(now - m_lastFrame, kLongestStep);
    m_lastFrame = now;

    // Frames are shown a whole refresh apart however unevenly they start, so equal steps look smoothest.
    const bool isOnTime = m_owed < refreshInterval * 1.5;
    const Seconds step = isOnTime ? refreshInterval : std::min(m_owed, kLongestStep);
    m_owed = std::clamp(m_owed - step, -refreshInterval / 2, refreshInterval / 2);
    return static_cast<float>(step.count());
}
