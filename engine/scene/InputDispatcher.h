#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// Hands the one finger, the wheel and the keys to the nodes of the running scene, topmost first. Nothing is handed on
/// while the scene changes.
class InputDispatcher {
public:
    static InputDispatcher& instance();

    /// Switching it off also cancels the touch under way.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_isEnabled; }

    void touchBegan(Point location);
    void touchMoved(Point location);
    void touchEnded(Point location);
    void cancelTouch();
    void scroll(Point location, float notches);
    /// Reaches the nodes whose keypad is on both when the key arrives and when their turn comes.
    void keyReleased(KeyCode key);

    /// Cancels the touch under way for every node that follows it, except `captor`.
    void captureTouch(const Node& captor);

private:
    Node* getListeningScene() const;
    std::vector<RefPtr<Node>> getTouchListeners(Point location) const;
    /// Cancels the touch for the followers that have since been hidden, switched off or removed.
    void dropDeafFollowers();
    void cancelFollowers(const std::function<bool(const Node&)>& matches);

    bool m_isEnabled = true;
    Point m_location;
    /// The nodes that have claimed the touch under way.
    std::vector<RefPtr<Node>> m_followers;
};

}  // namespace engine
