#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

/// Moves time forward for every running action and timer. Nodes reach it through their own runAction() and
/// schedule(); other objects may keep timers here under their address.
class Scheduler {
public:
    /// Receives the seconds that this firing stands for.
    using Callback = std::function<void(float seconds)>;

    static constexpr int kForever = -1;

    struct Timing {
        /// 0 fires once a frame. Any other interval keeps its rate whatever the frame rate is.
        float interval = 0;
        int firings = kForever;
        /// The wait before the first firing, where it differs from the interval.
        float firstDelay = 0;
    };

    static Scheduler& instance();

    /// Starts a timer, in place of any that `owner` has under this key.
    void schedule(const void* owner, std::string_view key, Timing timing, Callback callback);
    void unschedule(const void* owner, std::string_view key);
    void unscheduleAll(const void* owner);
    bool isScheduled(const void* owner, std::string_view key) const;

    /// Advances the actions and then the timers, each in the order of starting. What starts meanwhile waits for the
    /// next call.
    void step(float seconds);

    /// Stops every timer.
    void reset();

private:
    friend class Node;

    struct Timer : Object {
        /// Null once the timer is over.
        const void* owner = nullptr;
        /// The owner, when it is a node: its timers wait while it is off stage or paused.
        Node* node = nullptr;
        std::string key;
        Timing timing;
        Callback callback;
        double untilDue = 0;
        bool isFiring = false;

        void stop();
    };

    void play(RefPtr<Playback> playback);
    Timer& addTimer(const void* owner, std::string_view key, Timing timing, Callback callback);
    Timer* findTimer(const void* owner, std::string_view key) const;

    static void advance(Playback& playback, float seconds);
    static void advance(Timer& timer, float seconds);
    static void fire(Timer& timer, float seconds);

    std::vector<RefPtr<Playback>> m_playbacks;
    std::vector<RefPtr<Timer>> m_timers;
};

}  // namespace engine
