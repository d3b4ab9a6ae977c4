/*
 * Places nodes through their parents, draws the tree, and passes stage changes down it. A parent
 * owns its children, while a child's m_parent is a bare pointer that addChild(), removeChild() and
 * the destructor keep true. m_children stays sorted by z-order, which drawing and input rely on. A
 * node goes from Off to Entering to Settled and back to Off, and each step sets the stage before
 * it notifies, so children added from a notification are brought to the right stage by addChild().
 * Actions and timers run in the Scheduler, and the node withdraws them in cleanUp() or on
 * destruction.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shares the node's timer keys, so unschedule("update") stops update() too.
constexpr std::string_view kUpdateTimer = "update";

}  // namespace

Node::~Node() {
    stopAllActions();
    if (m_hasTimers) Scheduler::instance().unscheduleAll(this);
    // Children held elsewhere outlive this node and must not keep a pointer to it.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
    }
}

Transform Node::getNodeToParentTransform() const {
    const Point pivot(m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height);
    // With a size of 100 by 50 and a centred anchor, the pivot is (50, 25). Placed by its corner
    // at (10, 20), the node has its anchor at (60, 45).
    const Point position = m_isPlacedByCorner ? getPosition() + pivot : getPosition();
    return Transform::place(position, pivot, m_scale, getRotation());
}

Transform Node::getNodeToWorldTransform() const {
    return m_parent ? m_parent->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

void Node::visit(Canvas& canvas, const DrawState& parentState) {
    // A transparent node that does not cascade goes on, because its children may still show.
    if (!m_isVisible || (m_opacity == kTransparent && m_cascadesOpacity)) return;

    const DrawState state{parentState.transform * getNodeToParentTransform(),
                          parentState.opacity * static_cast<float>(m_opacity) / kOpaque};
    // A node at half opacity under a state of 0.5 draws itself at 0.25. Its children get 0.25 if
    // it cascades, and 0.5 if not.
    const DrawState inherited{state.transform, m_cascadesOpacity ? state.opacity : parentState.opacity};
    auto child = m_children.begin();
    for (; child != m_children.end() && (*child)->m_zOrder < 0; ++child) {
        (*child)->visit(canvas, inherited);
    }
    if (m_opacity != kTransparent) draw(canvas, state);
    for (; child != m_children.end(); ++child) {
        (*child)->visit(canvas, inherited);
    }
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : kNoTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that still has a parent is refused, not moved; remove it from there first.
    if (!verify(child != nullptr, "the child is null") || !verify(!child->m_parent, "the child has a parent")) return;

    const RefPtr<Node> held = child;
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    insertChild(held);
    if (isOnStage()) child->enterStage();
    // While this node is still entering, the child waits and settles together with it.
    if (m_stage == Stage::Settled) child->settleOnStage();
}

void Node::insertChild(RefPtr<Node> child) {
    // The upper bound puts the child after its equals: a new 0 among 0, 0, 5 goes just before the
    // 5.
    const auto place = std::upper_bound(m_children.begin(), m_children.end(), child->m_zOrder,
                                        [](int zOrder, const RefPtr<Node>& other) { return zOrder < other->m_zOrder; });
    m_children.insert(place, std::move(child));
}

void Node::removeChild(Node* child, bool cleanUp) {
    if (!child || child->m_parent != this) return;

    // The list may hold the last reference, and the child is needed until the end of this method.
    const RefPtr<Node> held = child;
    child->startLeavingStage();
    child->leaveStage();
    if (cleanUp) child->cleanUp();
    child->m_parent = nullptr;
    // Erased by value, since the notifications above may have changed the list and invalidated any
    // iterator.
    std::erase(m_children, child);
}

void Node::removeAllChildren(bool cleanUp) {
    // Looks at the list afresh each time, so children added by a notification are removed as well.
    while (!m_children.empty()) {
        removeChild(m_children.back(), cleanUp);
    }
}

void Node::removeFromParent(bool cleanUp) {
    if (m_parent) m_parent->removeChild(this, cleanUp);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::findNode(const std::function<bool(const Node&)>& matches) {
    if (matches(*this)) return this;
    for (Node* child : m_children) {
        if (Node* found = child->findNode(matches)) return found;
    }
    return nullptr;
}

void Node::setZOrder(int zOrder) {
    m_zOrder = zOrder;
    if (!m_parent) return;

    // Erasing drops the parent's reference, which may be the only one.
    RefPtr<Node> held = this;
    std::erase(m_parent->m_children, this);
    m_parent->insertChild(std::move(held));
}

void Node::runAction(ActionPtr action, int tag) {
    if (!verify(action != nullptr, "the action is null")) return;

    const RefPtr<Playback> playback = make<Playback>();
    playback->target = this;
    playback->action = std::move(action);
    playback->tag = tag;
    playback->action->begin(*this);
    // The node and the Scheduler share this one playback, so clearing its target ends the run for
    // both.
    m_playbacks.push_back(playback);
    Scheduler::instance().play(playback);
}

void Node::stopPlaybacks(const std::function<bool(const Playback&)>& matches) {
    // The actions are released last: what their callbacks have captured may be all that holds this node.
    std::vector<ActionPtr> stopped;
    std::erase_if(m_playbacks, [&](const RefPtr<Playback>& playback) {
        if (!matches(*playback)) return false;
        playback->target = nullptr;
        stopped.push_back(std::move(playback->action));
        return true;
    });
}

void Node::stopAllActions() {
    stopPlaybacks([](const Playback&) { return true; });
}

void Node::stopActionByTag(int tag) {
    bool found = false;
    // The flag flips at the first match, so later ones stay. Stopping tag 7 among 7, 3, 7 leaves
    // 3, 7.
    stopPlaybacks([&](const Playback& playback) { return playback.tag == tag && !std::exchange(found, true); });
}

void Node::stopAllActionsByTag(int tag) {
    stopPlaybacks([tag](const Playback& playback) { return playback.tag == tag; });
}

bool Node::hasActionWithTag(int tag) const {
    return std::ranges::any_of(m_playbacks, [tag](const RefPtr<Playback>& playback) { return playback->tag == tag; });
}

void Node::schedule(std::string_view key, Scheduler::Timing timing, Scheduler::Callback callback) {
    // Stays set even after unschedule(); it spares nodes that never had a timer the call to
    // unscheduleAll().
    m_hasTimers = true;
    Scheduler::instance().addTimer(this, key, timing, std::move(callback)).node = this;
}

void Node::scheduleOnce(std::string_view key, float delay, Scheduler::Callback callback) {
    schedule(key, {.interval = delay, .firings = 1}, std::move(callback));
}

void Node::unschedule(std::string_view key) {
    Scheduler::instance().unschedule(this, key);
}

bool Node::isScheduled(std::string_view key) const {
    return Scheduler::instance().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to this node, so the timer must not outlive it; the
    // destructor unschedules it.
    schedule(kUpdateTimer, {}, [this](float seconds) { update(seconds); });
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateTimer);
}

void Node::cleanUp() {
    // A stopped action's callback may hold the last reference to this node, and releasing it would
    // destroy the node halfway through.
    const RefPtr<Node> held = this;
    stopAllActions();
    if (std::exchange(m_hasTimers, false)) Scheduler::instance().unscheduleAll(this);
    forEachChild(&Node::cleanUp);
}

void Node::enterStage() {
    if (isOnStage()) return;
    m_stage = Stage::Entering;
    // Children enter before their parent is notified, so onEnter() finds them on stage.
    forEachChild(&Node::enterStage);
    onEnter();
}

void Node::settleOnStage() {
    // Ignores a node that is off stage or has settled already, so onEnterTransitionDidFinish()
    // runs once per entry.
    if (m_stage != Stage::Entering) return;
    m_stage = Stage::Settled;
    forEachChild(&Node::settleOnStage);
    onEnterTransitionDidFinish();
}

void Node::startLeavingStage() {
    if (!isOnStage()) return;
    // The stage does not change yet, so the node still counts as on stage until leaveStage(). Here
    // the parent is notified before its children, the reverse of entering.
    onExitTransitionDidStart();
    forEachChild(&Node::startLeavingStage);
}

void Node::leaveStage() {
    if (!isOnStage()) return;
    // Set first, so a child added in onExit() is not brought on stage.
    m_stage = Stage::Off;
    onExit();
    forEachChild(&Node::leaveStage);
}

void Node::forEachChild(void (Node::*step)()) {
    // A copy, since a notification may add or remove children.
    for (Node* child : std::vector(m_children)) {
        // Skips a child that an earlier one's notification has removed; the copy keeps it alive
        // until then.
        if (child->m_parent == this) (child->*step)();
    }
}

}  // namespace engine
