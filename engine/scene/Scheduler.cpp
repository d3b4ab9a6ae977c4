#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/Immortal.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

/// How often a timer may fire in one long frame; the rest of its backlog is dropped.
constexpr int kMaxCatchUp = 6;

/// Durations are floats, so a whole number of frames can fall short of one by a rounding error.
constexpr double kTolerance = 1e-6;

}  // namespace

Scheduler& Scheduler::instance() {
    return immortal<Scheduler>();
}

void Scheduler::Timer::stop() {
    owner = nullptr;
    node = nullptr;
    // What the callback has captured goes now, unless it is in use.
    if (!isFiring) callback = nullptr;
}

void Scheduler::schedule(const void* owner, std::string_view key, Timing timing, Callback callback) {
    addTimer(owner, key, timing, std::move(callback));
}

Scheduler::Timer& Scheduler::addTimer(const void* owner, std::string_view key, Timing timing, Callback callback) {
    RefPtr<Timer> timer = make<Timer>();
    timer->key = key;
    unschedule(owner, key);
    timer->owner = owner;
    timer->timing = timing;
    timer->callback = std::move(callback);
    timer->untilDue = timing.firstDelay > 0 ? timing.firstDelay : timing.interval;
    return *m_timers.emplace_back(std::move(timer));
}

void Scheduler::unschedule(const void* owner, std::string_view key) {
    if (Timer* timer = findTimer(owner, key)) timer->stop();
}

void Scheduler::unscheduleAll(const void* owner) {
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i]->owner == owner) m_timers[i]->stop();
    }
}

bool Scheduler::isScheduled(const void* owner, std::string_view key) const {
    return findTimer(owner, key) != nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const void* owner, std::string_view key) const {
    for (Timer* timer : m_timers) {
        if (timer->owner == owner && timer->key == key) return timer;
    }
    return nullptr;
}

void Scheduler::reset() {
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        m_timers[i]->stop();
    }
}

void Scheduler::play(RefPtr<Playback> playback) {
    m_playbacks.push_back(std::move(playback));
}

void Scheduler::step(float seconds) {
    // Callbacks append to both lists, and nothing but the end of this function takes from them.
    const std::size_t playbackCount = m_playbacks.size();
    const std::size_t timerCount = m_timers.size();
    for (std::size_t i = 0; i < playbackCount; ++i) {
        advance(*m_playbacks[i], seconds);
    }
    for (std::size_t i = 0; i < timerCount; ++i) {
        advance(*m_timers[i], seconds);
    }
    std::erase_if(m_playbacks, [](const RefPtr<Playback>& playback) { return playback->isStopped(); });
    std::erase_if(m_timers, [](const RefPtr<Timer>& timer) { return timer->owner == nullptr; });
}

void Scheduler::advance(Playback& playback, float seconds) {
    if (playback.isStopped() || !playback.target->isTicking()) return;

    // A callback may stop the action or remove the node; both live until it returns.
    const RefPtr<Node> target = playback.target;
    const ActionPtr action = playback.action;
    playback.elapsed += seconds;
    const bool isOver = playback.elapsed + kTolerance >= action->getDuration();
    action->advance(playback, isOver ? action->getDuration() : playback.elapsed);
    if (isOver) target->stopPlaybacks([&](const Playback& each) { return &each == &playback; });
}

void Scheduler::advance(Timer& timer, float seconds) {
    const auto isTicking = [&] { return timer.owner && (!timer.node || timer.node->isTicking()); };
    if (!isTicking()) return;

    const float interval = timer.timing.interval;
    timer.untilDue -= seconds;
    for (int i = 0; i < (interval > 0 ? kMaxCatchUp : 1) && timer.untilDue <= kTolerance && isTicking(); ++i) {
        timer.untilDue += interval;
        fire(timer, interval > 0 ? interval : seconds);
    }
    timer.untilDue = std::max(timer.untilDue, 0.0);
}

void Scheduler::fire(Timer& timer, float seconds) {
    const RefPtr<Node> node = timer.node;
    timer.isFiring = true;
    // The last firing ends the timer first, so that the callback can start it anew.
    if (timer.timing.firings != kForever && --timer.timing.firings <= 0) timer.stop();
    timer.callback(seconds);
    timer.isFiring = false;
    if (!timer.owner) timer.callback = nullptr;
}

}  // namespace engine
