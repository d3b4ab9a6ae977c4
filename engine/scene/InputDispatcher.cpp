/*
 * Collects the nodes that may hear an event from the running scene, then calls them one by one,
 * checking again before most calls because a handler can hide nodes, remove them or ask for
 * another scene. touchBegan() fills m_followers with the nodes that claim the touch, and moves,
 * ends and cancellations go to that list alone. getListeningScene() is the common gate: it gives
 * null while input is off or the scene changes. The lists hold references, so a node removed by a
 * handler stays alive until its turn has passed.
 */
#include "engine/scene/InputDispatcher.h"

#include <algorithm>

#include "engine/core/Immortal.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// Lists the listeners in the reverse of the drawing order, passing over the subtrees that `enters` refuses.
template <class Enters, class Listens>
void collectTopmostFirst(Node& node, const Enters& enters, const Listens& listens, std::vector<RefPtr<Node>>& found) {
    // A refusal drops the node together with its whole subtree.
    if (!enters(node)) return;

    auto child = node.getChildren().rbegin();
    const auto end = node.getChildren().rend();
    // Relies on the children being sorted by z-order. Children at -1, 0 and 2 give the order 2, 0,
    // the node itself, -1.
    for (; child != end && (*child)->getZOrder() >= 0; ++child) {
        collectTopmostFirst(**child, enters, listens, found);
    }
    if (listens(node)) found.emplace_back(&node);
    for (; child != end; ++child) {
        collectTopmostFirst(**child, enters, listens, found);
    }
}

bool hearsTouches(const Node& node) {
    return node.isTouchEnabled() && node.isOnStage() && node.isShown();
}

// A node does not count as its own ancestor.
bool isAncestor(const Node& ancestor, const Node& node) {
    return node.getParent() && (node.getParent() == &ancestor || isAncestor(ancestor, *node.getParent()));
}

}  // namespace

InputDispatcher& InputDispatcher::instance() {
    return immortal<InputDispatcher>();
}

void InputDispatcher::setEnabled(bool enabled) {
    m_isEnabled = enabled;
    if (!enabled) cancelTouch();
}

Node* InputDispatcher::getListeningScene() const {
    const Director& director = Director::instance();
    return m_isEnabled && !director.isChangingScene() ? director.getRunningScene() : nullptr;
}

std::vector<RefPtr<Node>> InputDispatcher::getTouchListeners(Point location) const {
    std::vector<RefPtr<Node>> listeners;
    if (Node* scene = getListeningScene()) {
        collectTopmostFirst(
            *scene, [&](const Node& node) { return node.isVisible() && node.admitsTouch(location); },
            [](const Node& node) { return node.isTouchEnabled(); }, listeners);
    }
    return listeners;
}

void InputDispatcher::touchBegan(Point location) {
    // A touch that was never ended is cancelled for its followers before the new one starts.
    cancelTouch();
    m_location = location;
    const Node* swallower = nullptr;
    for (Node* node : getTouchListeners(location)) {
        // An earlier handler may have asked for another scene or switched input off; those that
        // have claimed the touch by then are told it is cancelled.
        if (!getListeningScene()) return cancelTouch();
        // Once a node has swallowed the touch, just its ancestors that watch child touches are
        // still asked. A list that watches gets the touch its button swallowed, while a node
        // beside the list does not. If the list swallows it too, the search goes on from the list.
        if (swallower && !(node->watchesChildTouches() && isAncestor(*node, *swallower))) continue;
        if (!hearsTouches(*node)) continue;

        const TouchClaim claim = node->onTouchBegan(location);
        if (claim != TouchClaim::Ignore) m_followers.emplace_back(node);
        if (claim == TouchClaim::Swallow) swallower = node;
    }
}

void InputDispatcher::touchMoved(Point location) {
    m_location = location;
    dropDeafFollowers();
    // By index and without a copy: aiming sends a move every frame, and it must not allocate.
    for (std::size_t i = 0; i < m_followers.size(); ++i) {
        // Keeps the node alive through the call, even if its handler takes it off the list.
        const RefPtr<Node> follower = m_followers[i];
        follower->onTouchMoved(location);
    }
}

void InputDispatcher::touchEnded(Point location) {
    m_location = location;
    for (dropDeafFollowers(); !m_followers.empty(); dropDeafFollowers()) {
        const RefPtr<Node> follower = std::move(m_followers.front());
        // Taken off the list before the call, so a handler that cancels or captures the touch
        // cannot also send this node a cancellation. The deaf are dropped again before every turn,
        // as the last handler may have hidden or removed others.
        m_followers.erase(m_followers.begin());
        follower->onTouchEnded(location);
    }
}

void InputDispatcher::cancelTouch() {
    cancelFollowers([](const Node&) { return true; });
}

// The captor is merely spared: it is not added to the followers if it has not claimed the touch.
void InputDispatcher::captureTouch(const Node& captor) {
    cancelFollowers([&](const Node& node) { return &node != &captor; });
}

void InputDispatcher::dropDeafFollowers() {
    // Without a listening scene every follower is dropped.
    cancelFollowers([this](const Node& node) { return !getListeningScene() || !hearsTouches(node); });
}

void InputDispatcher::cancelFollowers(const std::function<bool(const Node&)>& matches) {
    // One at a time, since a handler may change the list.
    while (true) {
        const auto found = std::ranges::find_if(m_followers, [&](const RefPtr<Node>& node) { return matches(*node); });
        if (found == m_followers.end()) return;
        const RefPtr<Node> follower = std::move(*found);
        // Removed before it is told, so a nested cancellation from its handler does not reach it
        // twice. The search then starts afresh, since the handler may have invalidated the
        // iterator.
        m_followers.erase(found);
        follower->onTouchCancelled(m_location);
    }
}

void InputDispatcher::scroll(Point location, float notches) {
    // The wheel goes to nodes with touch enabled, under the same visibility and clipping rules as
    // a touch.
    for (Node* node : getTouchListeners(location)) {
        if (node->onScroll(location, notches)) return;
    }
}

void InputDispatcher::keyReleased(KeyCode key) {
    Node* scene = getListeningScene();
    if (!scene) return;

    std::vector<RefPtr<Node>> listeners;
    collectTopmostFirst(
        *scene, [](const Node&) { return true; }, [](const Node& node) { return node.isKeypadEnabled(); }, listeners);
    for (Node* node : listeners) {
        if (getListeningScene() && node->isKeypadEnabled() && node->isOnStage()) node->onKeyReleased(key);
    }
}

}  // namespace engine
