#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Input.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scheduler.h"

namespace engine {

/// What a node makes of a touch that begins.
enum class TouchClaim {
    Ignore,
    /// It follows the touch, and the nodes beneath it are asked too.
    Share,
    /// It follows the touch, and the nodes beneath it never see it.
    Swallow,
};

/// A member of the scene graph: it has a place in its parent, holds its children, runs actions and timers, and may
/// listen to touches and keys. The `on...` notifications need not call their base.
class Node : public Object {
public:
    static constexpr int kNoTag = -1;

    static Node* create() { return makeAutoreleased<Node>(); }
    ~Node() override;

    // Place. The position is that of the anchor, in the parent's coordinates.

    virtual void setPosition(Point position) { m_position = position; }
    virtual Point getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition({x, getPositionY()}); }
    void setPositionY(float y) { setPosition({getPositionX(), y}); }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }

    /// Degrees, clockwise.
    virtual void setRotation(float degrees) { m_rotation = degrees; }
    virtual float getRotation() const { return m_rotation; }

    void setScale(float scale) { m_scale = {scale, scale}; }
    void setScale(float x, float y) { m_scale = {x, y}; }
    void setScaleX(float x) { m_scale.x = x; }
    void setScaleY(float y) { m_scale.y = y; }
    float getScale() const { return m_scale.x; }
    float getScaleX() const { return m_scale.x; }
    float getScaleY() const { return m_scale.y; }

    /// As a fraction of the content size. The node scales and turns about it.
    void setAnchorPoint(Point anchor) { m_anchor = anchor; }
    Point getAnchorPoint() const { return m_anchor; }
    /// Makes the position that of the unscaled lower-left corner, whatever the anchor is.
    void setPlacedByCorner(bool byCorner) { m_isPlacedByCorner = byCorner; }

    virtual void setContentSize(Size size) { m_contentSize = size; }
    Size getContentSize() const { return m_contentSize; }
    /// The upright box around the content, in the parent's coordinates.
    Rect getBoundingBox() const { return getNodeToParentTransform().apply(Rect({}, m_contentSize)); }

    virtual Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Point convertToWorldSpace(Point local) const { return getNodeToWorldTransform().apply(local); }
    Point convertToNodeSpace(Point world) const { return getNodeToWorldTransform().inverse().apply(world); }
    bool containsWorldPoint(Point world) const { return Rect({}, m_contentSize).contains(convertToNodeSpace(world)); }

    // Look.

    void setVisible(bool visible) { m_isVisible = visible; }
    bool isVisible() const { return m_isVisible; }
    /// Whether this node and all its ancestors are visible.
    bool isShown() const { return m_isVisible && (!m_parent || m_parent->isShown()); }

    virtual void setColor(Rgb color) { m_color = color; }
    Rgb getColor() const { return m_color; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    /// Whether the children fade with this node. They do, unless this is switched off.
    void setCascadeOpacity(bool cascade) { m_cascadesOpacity = cascade; }

    /// Draws the children of negative z-order, the node itself, and then the other children.
    virtual void visit(Canvas& canvas, const DrawState& parentState);

    // The tree. Children are kept in drawing order: by z-order, and then in the order of adding.

    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    /// With `cleanUp`, the actions and timers of the child and its descendants stop; without, they wait.
    void removeChild(Node* child, bool cleanUp = true);
    void removeAllChildren(bool cleanUp = true);
    void removeFromParent(bool cleanUp = true);

    Node* getParent() const { return m_parent; }
    const std::vector<RefPtr<Node>>& getChildren() const { return m_children; }
    Node* getChildByTag(int tag) const;
    /// The first node that matches, this one included, depth first.
    Node* findNode(const std::function<bool(const Node&)>& matches);

    /// Also moves the node behind its siblings of that z-order, so that it is drawn over them.
    void setZOrder(int zOrder);
    int getZOrder() const { return m_zOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getName() const { return m_name; }

    // Time. Actions and timers start with the next frame, and wait while the node is off stage or paused.

    void runAction(ActionPtr action, int tag = Action::kNoTag);
    void stopAllActions();
    /// Stops the oldest action with this tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    bool hasActionWithTag(int tag) const;
    int getNumberOfRunningActions() const { return static_cast<int>(m_playbacks.size()); }

    void schedule(std::string_view key, Scheduler::Timing timing, Scheduler::Callback callback);
    void scheduleOnce(std::string_view key, float delay, Scheduler::Callback callback);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    /// Calls update() every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*seconds*/) {}

    /// Holds this node's own actions and timers, not its children's.
    void pause() { m_isPaused = true; }
    void resume() { m_isPaused = false; }
    bool isOnStage() const { return m_stage != Stage::Off; }

    /// Stops the actions and timers of this node and all its descendants.
    void cleanUp();

    // Input. Locations are screen points. Touches reach shown nodes only, topmost first.

    void setTouchEnabled(bool enabled) { m_isTouchEnabled = enabled; }
    bool isTouchEnabled() const { return m_isTouchEnabled; }
    void setKeypadEnabled(bool enabled) { m_isKeypadEnabled = enabled; }
    bool isKeypadEnabled() const { return m_isKeypadEnabled; }

    /// Asked wherever on the screen the touch is. A node that claims it is told of its moves, and of its end or
    /// cancellation.
    virtual TouchClaim onTouchBegan(Point /*location*/) { return TouchClaim::Ignore; }
    virtual void onTouchMoved(Point /*location*/) {}
    virtual void onTouchEnded(Point /*location*/) {}
    virtual void onTouchCancelled(Point /*location*/) {}
    /// The mouse wheel, positive away from the user. True keeps it from the nodes beneath.
    virtual bool onScroll(Point /*location*/, float /*notches*/) { return false; }
    virtual void onKeyPressed(KeyCode /*key*/) {}
    virtual void onKeyReleased(KeyCode /*key*/) {}

    /// Where a finger that means the node comes down, in its parent's coordinates: the middle of its box, unless it
    /// takes touches elsewhere. Gestures made on the user's behalf aim there.
    virtual Point getTouchPoint() const { return getBoundingBox().centre(); }
    /// False keeps a touch at this place from the node and its descendants, as where they are clipped away.
    virtual bool admitsTouch(Point /*location*/) const { return true; }
    /// True offers the node even a touch that one of its descendants has swallowed.
    virtual bool watchesChildTouches() const { return false; }

protected:
    virtual void draw(Canvas& /*canvas*/, const DrawState& /*state*/) {}

    void reserveChildren(int count) { m_children.reserve(count); }

    /// The node has become part of a scene on stage, which may still be sliding in.
    virtual void onEnter() {}
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExitTransitionDidStart() {}
    virtual void onExit() {}

private:
    friend class Director;
    friend class Scheduler;

    enum class Stage { Off, Entering, Settled };

    void enterStage();
    void settleOnStage();
    void startLeavingStage();
    void leaveStage();
    void forEachChild(void (Node::*step)());

    void insertChild(RefPtr<Node> child);
    bool isTicking() const { return isOnStage() && !m_isPaused; }
    void stopPlaybacks(const std::function<bool(const Playback&)>& matches);

    Point m_position;
    Point m_scale{1, 1};
    Point m_anchor;
    Size m_contentSize;
    float m_rotation = 0;
    Rgb m_color = kWhite;
    std::uint8_t m_opacity = kOpaque;

    Stage m_stage = Stage::Off;
    bool m_isVisible = true;
    bool m_isPlacedByCorner = false;
    bool m_cascadesOpacity = true;
    bool m_isPaused = false;
    bool m_hasTimers = false;
    bool m_isTouchEnabled = false;
    bool m_isKeypadEnabled = false;

    int m_zOrder = 0;
    int m_tag = kNoTag;
    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<RefPtr<Node>> m_children;
    std::vector<RefPtr<Playback>> m_playbacks;
};

}  // namespace engine
