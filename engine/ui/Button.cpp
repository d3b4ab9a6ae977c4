/*
 * Runs a button's idle pulse and its press zoom as actions under one tag, both measured from a
 * resting scale. The first idle action records that scale and then starts the pulse; until it has
 * run, a press shows no zoom. Changes of the press state or the animation setting lead to
 * showPressed() or showIdle().
 */
#include "engine/ui/Button.h"

#include "engine/action/Actions.h"

namespace engine {
namespace {

constexpr float kPulseFactor = 1.07f;
constexpr float kPulseSeconds = 1;
constexpr float kPressFactor = 1.1f;
constexpr float kPressSeconds = 0.05f;

Button::ClickObserver clickObserver;

}  // namespace

void Button::setClickObserver(ClickObserver observer) {
    clickObserver = std::move(observer);
}

Button::Button(std::string_view picture) : ImageWidget(picture) {
    setTouchEnabled(true);
    showIdle();
}

void Button::setAnimationEnabled(bool enabled) {
    m_isAnimationEnabled = enabled;
    // Enters the current state again, so that the new setting takes effect at once.
    onPressChanged(isPressed());
}

void Button::copySettingsFrom(const Button& other) {
    setPressedActionEnabled(other.m_isPressedActionEnabled);
    setAnimationEnabled(other.m_isAnimationEnabled);
    setIsCloseButton(other.m_isCloseButton);
}

void Button::onPressChanged(bool pressed) {
    pressed ? showPressed() : showIdle();
}

void Button::onClick() {
    if (clickObserver) clickObserver(*this);
}

void Button::showIdle() {
    stopAllActionsByTag(kPulseTag);
    if (!m_isAnimationEnabled) {
        // A pulse or zoom may have been stopped at any size in between.
        if (m_restingScale) setScale(m_restingScale->x, m_restingScale->y);
    } else if (m_restingScale) {
        const ActionPtr pulse = sequence({scaleFromRest(kPulseSeconds, kPulseFactor), scaleFromRest(kPulseSeconds, 1)});
        runAction(repeatForever(pulse), kPulseTag);
    } else {
        // Not before the first frame, so that whoever builds the screen can still scale the button.
        const auto startPulsing = [this] {
            // showIdle() stops this very action by its tag; the scheduler keeps it alive until the
            // call returns.
            m_restingScale = Point(getScaleX(), getScaleY());
            showIdle();
        };
        runAction(call(startPulsing), kPulseTag);
    }
}

void Button::showPressed() {
    if (!m_isPressedActionEnabled || !m_restingScale) return;
    // This ends all actions on the button, including those that other code has started on it.
    stopAllActions();
    // Under the pulse's tag, so that the release ends it too.
    runAction(scaleFromRest(kPressSeconds, kPressFactor), kPulseTag);
}

ActionPtr Button::scaleFromRest(float seconds, float factor) const {
    return scaleTo(seconds, m_restingScale->x * factor, m_restingScale->y * factor);
}

}  // namespace engine
