/*
 * Scrolls a container inside a clipped view by finger, wheel and inertia. While a finger is down,
 * onTouchMoved() moves the content and update() turns the movement of each frame into a smoothed
 * velocity. Once it is lifted, update() leaves the work to glide(), which uses up that velocity
 * and springs the content back within its limits. clampOffset() defines those limits, and
 * moveContent() applies an offset and calls onOffsetChanged().
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/InputDispatcher.h"

namespace engine {
namespace {

/// A finger that moves less than this is still tapping.
constexpr float kDragThreshold = 14;
/// The share of the finger's movement that the content follows once it is past an end.
constexpr float kOverscrollGrip = 0.4f;
constexpr float kPointsPerNotch = 180;

// Rates of exponential decay, per second.
constexpr float kFriction = 3.5f;
constexpr float kOverscrollFriction = 30;
constexpr float kSpringRate = 12;
constexpr float kVelocityMemory = 25;

// In points a second.
constexpr float kRestingSpeed = 8;
/// A touch on content that moves faster than this stops it, and presses nothing.
constexpr float kCatchSpeed = 150;

constexpr float kRestingDistance = 0.25f;

// The share of a value that is left after this time. Two half steps multiply to the same as one
// whole step, so motion hardly depends on the frame rate. At rate 12, a sixtieth of a second
// leaves about 0.82.
float decay(float rate, float seconds) {
    return std::exp(-rate * seconds);
}

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return makeAutoreleased<ScrollView>(viewSize, container);
}

ScrollView::ScrollView(Size viewSize, Node* container) : m_container(container ? container : Node::create()) {
    setContentSize(viewSize);
    setTouchEnabled(true);
    m_container->setAnchorPoint(kAnchorLowerLeft);
    m_container->setPosition({});
    addChild(m_container);
}

void ScrollView::setContentOffset(Point offset) {
    m_velocity = {};
    moveContent(offset);
}

void ScrollView::setZoomScale(float scale) {
    const Point middle = getContentSize().centre();
    // The content point in the middle of the view, which is to stay there. With a view 400 wide,
    // an offset of -100 and scale 1 it is 300; at scale 2 the offset becomes 200 - 600 = -400.
    const Point focus = (middle - getContentOffset()) / getZoomScale();
    // The lower bound is applied last, so the scale is at least 1 even if the maximum is smaller.
    m_container->setScale(std::max(1.0f, std::min(scale, m_maxZoomScale)));
    setContentOffset(clampOffset(middle - focus * getZoomScale()));
}

void ScrollView::visit(Canvas& canvas, const DrawState& parentState) {
    canvas.pushClip(parentState.transform.apply(getBoundingBox()));
    Layer::visit(canvas, parentState);
    canvas.popClip();
}

TouchClaim ScrollView::onTouchBegan(Point location) {
    m_isHeld = true;
    m_finger = convertToNodeSpace(location);
    m_draggedThisFrame = {};
    // Any touch stops a glide; a fast one also turns the touch into a drag from the start.
    if (std::exchange(m_velocity, {}).length() > kCatchSpeed) startDragging();
    return TouchClaim::Swallow;
}

void ScrollView::onTouchMoved(Point location) {
    const Point finger = convertToNodeSpace(location);
    const Point movement = alongDirection(finger - m_finger);
    if (!m_isDragging) {
        // m_finger stays put until then, so small movements add up, and the content catches up in
        // one step when the drag starts.
        if (movement.length() < kDragThreshold) return;
        startDragging();
    }
    m_finger = finger;
    m_draggedThisFrame += movement;

    // Worked out where the finger alone would have put the content, so that pulling back retraces the way out.
    const Point offset = getContentOffset();
    // Past an end at 0, an offset of 20 stands for 50 points of finger movement. Another 10 make
    // 60, which show as 24.
    const Point pulled = clampOffset(offset) + (offset - clampOffset(offset)) / kOverscrollGrip + movement;
    moveContent(clampOffset(pulled) + (pulled - clampOffset(pulled)) * kOverscrollGrip);
}

void ScrollView::onTouchEnded(Point /*location*/) {
    // The velocity is kept, and the glide starts from it.
    m_isHeld = false;
    m_isDragging = false;
}

void ScrollView::onTouchCancelled(Point location) {
    // A cancelled touch leaves no momentum, though content past an end still springs back.
    m_velocity = {};
    onTouchEnded(location);
}

bool ScrollView::onScroll(Point /*location*/, float notches) {
    // A glide covers its first speed divided by the friction.
    const float speed = -notches * kPointsPerNotch * kFriction;
    // One notch adds 180 * 3.5 = 630 points a second, and further notches add to that. A held
    // finger takes precedence over the wheel.
    if (!m_isHeld) m_velocity += m_direction == Direction::Horizontal ? Point(-speed, 0) : Point(0, speed);
    return true;
}

void ScrollView::update(float seconds) {
    // Both paths need time to have passed; the velocity below is divided by it.
    if (seconds <= 0) return;
    if (!m_isHeld) return glide(seconds);

    const float memory = decay(kVelocityMemory, seconds);
    // A running average: at 60 frames a second the old velocity counts for about 0.66 and this
    // frame's for 0.34. Emptying the sum lets the velocity fade while the finger rests.
    m_velocity = m_velocity * memory + std::exchange(m_draggedThisFrame, {}) * ((1 - memory) / seconds);
}

void ScrollView::glide(float seconds) {
    const Point offset = getContentOffset() + m_velocity * seconds;
    const Point inside = clampOffset(offset);
    // The spring acts on the part beyond the limits alone: 50 points shrink to about 41 in a
    // sixtieth of a second.
    Point overshoot = (offset - inside) * decay(kSpringRate, seconds);

    // Each axis is judged by itself, and loses its speed much faster once it is past an end.
    m_velocity.x *= decay(overshoot.x == 0 ? kFriction : kOverscrollFriction, seconds);
    m_velocity.y *= decay(overshoot.y == 0 ? kFriction : kOverscrollFriction, seconds);
    // Exponential decay does not reach zero by itself, so small remainders are dropped to bring
    // the content to rest.
    if (m_velocity.length() < kRestingSpeed) m_velocity = {};
    if (overshoot.length() < kRestingDistance) overshoot = {};
    // At rest nothing is moved, and onOffsetChanged() is not called.
    if (inside + overshoot != getContentOffset()) moveContent(inside + overshoot);
}

void ScrollView::startDragging() {
    m_isDragging = true;
    InputDispatcher::instance().captureTouch(*this);
}

Point ScrollView::clampOffset(Point offset) const {
    const Size view = getContentSize();
    const Size content = m_container->getContentSize() * getZoomScale();
    // A view of 300 over content of 1000 allows -700 to 0. Content smaller than the view stays at
    // 0, because the outer min() wins.
    return {std::min(0.0f, std::max(offset.x, view.width - content.width)),
            std::min(0.0f, std::max(offset.y, view.height - content.height))};
}

Point ScrollView::alongDirection(Point movement) const {
    return {m_direction == Direction::Vertical ? 0 : movement.x, m_direction == Direction::Horizontal ? 0 : movement.y};
}

void ScrollView::moveContent(Point offset) {
    m_container->setPosition(m_isBounceable ? offset : clampOffset(offset));
    onOffsetChanged();
}

}  // namespace engine
