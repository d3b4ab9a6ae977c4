// The actions that are made of other actions.

#include <algorithm>
#include <limits>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// No elapsed time reaches this, so an action of this length is never over.
constexpr double kEndless = std::numeric_limits<double>::infinity();

/// Plays steps one after another. Every step is begun and brought to its end, however long the frame was.
class Chain : public Action {
public:
    // The first step is not begun here but in advance, like the others, so that each finds the
    // node as the step before left it.
    void begin(Node&) override {
        m_index = 0;
        m_stepStart = 0;
        m_hasStepBegun = false;
    }

    // `elapsed` counts from the start of the chain, not from the last frame. With steps of 0.3 and
    // 0.5 seconds and a first frame at 0.4, the first step is brought to 0.3, then the second is
    // begun and advanced to 0.1.
    void advance(const Playback& playback, double elapsed) override {
        // Once the whole chain is over, the remaining steps are finished whatever their own times
        // say. Repeat multiplies its duration while m_stepStart adds up, and rounding can set the
        // two slightly apart.
        const bool isOver = elapsed >= getDuration();
        while (Action* step = getStep(m_index)) {
            if (!std::exchange(m_hasStepBegun, true)) step->begin(*playback.target);
            // Under an easing curve that swings back, the elapsed time can fall below the start of
            // this step. The step then waits at its beginning, and finished steps are not
            // reopened.
            const double intoStep = std::max(elapsed - m_stepStart, 0.0);
            if (!isOver && intoStep < step->getDuration()) return step->advance(playback, intoStep);

            step->advance(playback, step->getDuration());
            // A step can stop the playback, and then no later step may touch the node.
            if (playback.isStopped()) return;
            ++m_index;
            m_stepStart += step->getDuration();
            m_hasStepBegun = false;
            // An endless chain of steps that take no time takes one step a frame.
            if (getDuration() == kEndless && m_stepStart == 0 && step == getStep(m_index)) return;
        }
    }

protected:
    using Action::Action;

private:
    /// Null after the last.
    virtual Action* getStep(std::size_t index) const = 0;

    std::size_t m_index = 0;
    // The summed durations of the finished steps, which is the elapsed time at which the current
    // step starts.
    double m_stepStart = 0;
    bool m_hasStepBegun = false;
};

class Sequence : public Chain {
public:
    // The base is built before m_steps, so the durations are summed before the vector is moved
    // from.
    explicit Sequence(std::vector<ActionPtr> steps) : Chain(totalDuration(steps)), m_steps(std::move(steps)) {}

private:
    static double totalDuration(const std::vector<ActionPtr>& steps) {
        double total = 0;
        for (const Action* step : steps) {
            total += step->getDuration();
        }
        return total;
    }

    Action* getStep(std::size_t index) const override {
        return index < m_steps.size() ? m_steps[index].get() : nullptr;
    }

    std::vector<ActionPtr> m_steps;
};

class Repeat : public Chain {
public:
    Repeat(double duration, std::size_t times, ActionPtr action)
        : Chain(duration), m_times(times), m_action(std::move(action)) {}

private:
    // Every round gets the same action object, so its begin has to reset whatever the last round
    // left in it.
    Action* getStep(std::size_t index) const override { return index < m_times ? m_action.get() : nullptr; }

    std::size_t m_times;
    ActionPtr m_action;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> parts) : Action(longestDuration(parts)), m_parts(std::move(parts)) {}

    // All parts are begun before any of them advances, so they start from the same state of the
    // node.
    void begin(Node& target) override {
        // Below every duration, so that even a part that takes no time gets its one advance.
        m_reached = -kEndless;
        for (Action* part : m_parts) {
            part->begin(target);
        }
    }

    void advance(const Playback& playback, double elapsed) override {
        for (Action* part : m_parts) {
            // A part is advanced to exactly its own end once and then left alone. With frames at
            // 0.1, 0.3 and 0.4, a part of 0.2 seconds gets 0.1, then 0.2, then nothing.
            const bool hasEnded = m_reached >= part->getDuration();
            if (!hasEnded) part->advance(playback, std::min(elapsed, part->getDuration()));
            if (playback.isStopped()) return;
        }
        // Never lowered, so a part that has ended stays ended when an easing curve swings back.
        m_reached = std::max(m_reached, elapsed);
    }

private:
    static double longestDuration(const std::vector<ActionPtr>& parts) {
        double longest = 0;
        for (const Action* part : parts) {
            longest = std::max(longest, part->getDuration());
        }
        return longest;
    }

    std::vector<ActionPtr> m_parts;
    double m_reached = -kEndless;
};

class Eased : public Action {
public:
    Eased(Easing curve, ActionPtr action)
        : Action(action->getDuration()), m_curve(std::move(curve)), m_action(std::move(action)) {}

    void begin(Node& target) override { m_action->begin(target); }

    void advance(const Playback& playback, double elapsed) override {
        const double duration = getDuration();
        const bool isOver = elapsed >= duration;
        // The end is passed on exactly, whatever the curve gives for 1, and a duration of 0 is
        // never divided by. Before the end a curve may overshoot: a value of 1.1 puts an action of
        // 0.25 seconds at 0.275.
        m_action->advance(playback, isOver ? duration : duration * m_curve(static_cast<float>(elapsed / duration)));
    }

private:
    Easing m_curve;
    ActionPtr m_action;
};

// A null counts as an error here and is not quietly dropped, so the actions that follow can use
// their parts without a check.
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> actions) {
    verify(std::erase(actions, nullptr) == 0, "an action is null");
    return actions;
}

}  // namespace

ActionPtr sequence(std::vector<ActionPtr> steps) {
    return make<Sequence>(withoutNulls(std::move(steps)));
}

ActionPtr spawn(std::vector<ActionPtr> parts) {
    return make<Spawn>(withoutNulls(std::move(parts)));
}

ActionPtr repeat(int times, ActionPtr action) {
    // Read before the action is moved into Repeat on the next line.
    const double duration = times * action->getDuration();
    // A negative count would become a huge unsigned one, so it is raised to 0, which gives a chain
    // without steps.
    return make<Repeat>(duration, std::max(times, 0), std::move(action));
}

ActionPtr repeatForever(ActionPtr action) {
    // The count only has to be out of reach; the endless duration is what keeps Chain from
    // treating the action as over.
    return make<Repeat>(kEndless, std::numeric_limits<std::size_t>::max(), std::move(action));
}

ActionPtr ease(Easing curve, ActionPtr action) {
    return make<Eased>(std::move(curve), std::move(action));
}

}  // namespace engine
