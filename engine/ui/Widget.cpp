/*
 * Turns raw touches into a pressed state and reports to a listener. A touch presses the widget,
 * moving on and off it toggles the press, and lifting the finger is a click only if the press
 * still holds.
 */
#include "engine/ui/Widget.h"

#include <limits>

namespace engine {

Widget::Widget() {
    setAnchorPoint(kAnchorCentre);
}

void Widget::addFace(Node* face) {
    addChild(face, std::numeric_limits<int>::min());
}

TouchClaim Widget::onTouchBegan(Point location) {
    if (!containsWorldPoint(location)) return TouchClaim::Ignore;
    setPressed(true);
    report(TouchEventType::Began);
    return TouchClaim::Swallow;
}

void Widget::onTouchMoved(Point location) {
    setPressed(containsWorldPoint(location));
    report(TouchEventType::Moved);
}

void Widget::onTouchEnded(Point location) {
    // A widget disabled in mid-touch ends here too: its press is cleared, though report then stays
    // silent.
    if (!m_isPressed || !isEnabledInTree()) return onTouchCancelled(location);
    setPressed(false);
    onClick();
    report(TouchEventType::Ended);
}

void Widget::onTouchCancelled(Point /*location*/) {
    setPressed(false);
    report(TouchEventType::Cancelled);
}

bool Widget::isEnabledInTree() const {
    const auto* parent = dynamic_cast<const Widget*>(getParent());
    return m_isEnabled && (!parent || parent->isEnabledInTree());
}

void Widget::setPressed(bool pressed) {
    if (std::exchange(m_isPressed, pressed) != pressed) onPressChanged(pressed);
}

void Widget::report(TouchEventType type) {
    // Checked at each report, since onClick may have disabled the widget or taken it off the
    // stage.
    if (!m_listener || !isOnStage() || !isEnabledInTree()) return;
    // A copy, since the listener may replace itself.
    const TouchListener listener = m_listener;
    listener(this, type);
}

}  // namespace engine
