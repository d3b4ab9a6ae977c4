#pragma once

#include "engine/core/RefPtr.h"

namespace engine {

class Node;
struct Playback;

/// Something that happens to a node over time. engine/action/Actions.h has the ready-made ones. An action keeps the
/// state of its run, so one object plays on one node at a time.
class Action : public Object {
public:
    static constexpr int kNoTag = -1;

    /// In seconds; infinite for an action that never ends.
    double getDuration() const { return m_duration; }

    /// Notes what it needs of the node, and changes nothing. Called again for every repetition.
    virtual void begin(Node& /*target*/) {}

    /// Brings the target to the state `elapsed` seconds after the beginning. The last call passes the duration.
    virtual void advance(const Playback& playback, double elapsed) = 0;

protected:
    explicit Action(double duration) : m_duration(duration > 0 ? duration : 0) {}

private:
    double m_duration;
};

using ActionPtr = RefPtr<Action>;

/// One run of an action on a node.
struct Playback : Object {
    /// Null once the run is over. A callback may stop the run that it is part of, so check after every callback.
    Node* target = nullptr;
    ActionPtr action;
    int tag = Action::kNoTag;
    double elapsed = 0;

    bool isStopped() const { return target == nullptr; }
};

}  // namespace engine
