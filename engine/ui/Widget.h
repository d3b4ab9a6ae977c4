#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

/// A node of a layout, anchored at its centre. A plain one draws nothing and serves as a panel. With its touch handling
/// on, it swallows the touches that begin inside it and reports them to its listener.
class Widget : public Node {
public:
    using TouchListener = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create() { return makeAutoreleased<Widget>(); }
    Widget();

    /// A finger that is lifted outside the widget is reported as Cancelled, so Ended means a click.
    void setTouchListener(TouchListener listener) { m_listener = std::move(listener); }

    /// A disabled widget looks the same, but neither it nor anything inside it hears of touches.
    void setEnabled(bool enabled) { m_isEnabled = enabled; }
    bool isEnabled() const { return m_isEnabled; }

    bool admitsTouch(Point /*location*/) const override { return m_isEnabled; }
    TouchClaim onTouchBegan(Point location) override;
    void onTouchMoved(Point location) override;
    void onTouchEnded(Point location) override;
    void onTouchCancelled(Point location) override;

protected:
    /// Adds the node that draws the widget itself, beneath every other child.
    void addFace(Node* face);

    /// A finger has come onto the widget, or has left it.
    virtual void onPressChanged(bool /*pressed*/) {}
    /// Comes before the listener hears of the click.
    virtual void onClick() {}
    bool isPressed() const { return m_isPressed; }

private:
    bool isEnabledInTree() const;
    void setPressed(bool pressed);
    void report(TouchEventType type);

    TouchListener m_listener;
    bool m_isEnabled = true;
    bool m_isPressed = false;
};

}  // namespace engine
