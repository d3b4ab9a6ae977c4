#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A window onto a larger node, which is moved by dragging, flinging and the mouse wheel. A drag that begins on a
/// button inside it scrolls, and takes the press away from the button.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    /// The container's content size is the extent that can be scrolled over. Null makes an empty one.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    explicit ScrollView(Size viewSize, Node* container = nullptr);

    Node* getContainer() const { return m_container; }
    void setDirection(Direction direction) { m_direction = direction; }
    /// Whether the content can be pulled past its ends, to spring back. It can, unless this is switched off.
    void setBounceable(bool bounceable) { m_isBounceable = bounceable; }

    /// The place of the content's lower-left corner in the view. Setting it ends a glide.
    void setContentOffset(Point offset);
    Point getContentOffset() const { return m_container->getPosition(); }

    /// Scales the content about the middle of the view, from 1 up to the maximum zoom scale.
    void setZoomScale(float scale);
    float getZoomScale() const { return m_container->getScale(); }
    bool isDragging() const { return m_isDragging; }

    void visit(Canvas& canvas, const DrawState& parentState) override;
    void update(float seconds) override;

    bool admitsTouch(Point location) const override { return containsWorldPoint(location); }
    bool watchesChildTouches() const override { return true; }
    TouchClaim onTouchBegan(Point location) override;
    void onTouchMoved(Point location) override;
    void onTouchEnded(Point location) override;
    void onTouchCancelled(Point location) override;
    bool onScroll(Point location, float notches) override;

protected:
    void onEnter() override { scheduleUpdate(); }
    virtual void onOffsetChanged() {}

    float m_maxZoomScale = 1;
    bool m_isDragging = false;

private:
    /// The nearest offset that leaves no gap between the content and the edges of the view.
    Point clampOffset(Point offset) const;
    Point alongDirection(Point movement) const;
    void moveContent(Point offset);
    void startDragging();
    void glide(float seconds);

    RefPtr<Node> m_container;
    Direction m_direction = Direction::Both;
    bool m_isBounceable = true;

    bool m_isHeld = false;
    /// In the view's coordinates.
    Point m_finger;
    Point m_draggedThisFrame;
    /// In points a second.
    Point m_velocity;
};

}  // namespace engine
