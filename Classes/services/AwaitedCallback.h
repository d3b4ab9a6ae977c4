#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Scheduler.h"

/// A callback that waits for an answer of the Java side, and the poll that looks for that answer every frame.
template <class Callback>
class AwaitedCallback {
public:
    /// A callback that is still waiting is dropped.
    void Await(Callback callback, std::function<void()> poll) {
        m_fnCallback = std::move(callback);
        engine::Scheduler::instance().schedule(this, kPoll, {}, [poll = std::move(poll)](float) { poll(); });
    }

    /// Ends the wait before it runs the callback, which may well start the next one.
    template <class... Answer>
    void Deliver(const Answer&... answer) {
        engine::Scheduler::instance().unschedule(this, kPoll);
        if (const Callback callback = std::exchange(m_fnCallback, nullptr)) callback(answer...);
    }

private:
    static constexpr const char* kPoll = "poll";

    Callback m_fnCallback;
};
