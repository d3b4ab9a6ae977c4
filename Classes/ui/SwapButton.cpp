/*
 * Builds a still button with the arrows as its picture, then runs two endless actions side by side
 * on the button itself, one turning it and one fading it.
 */
#include "ui/SwapButton.h"

#include "engine/action/Actions.h"
#include "ui/Fitting.h"

using namespace engine;

DefaultBubbleMenuItem* CreateSwapButton(float height, std::function<void()> swap, float arrowsScale) {
    constexpr float kSecondsPerTurn = 4;
    constexpr float kFadeSeconds = 0.7f;
    constexpr float kShownSeconds = 0.5f;
    constexpr float kGoneSeconds = 0.1f;
    Sprite* arrows = Sprite::create("swap_bomb_vexlin.png");
    auto* button = DefaultBubbleMenuItem::CreateStill("swap_btn", arrows, ScaleForHeight(*arrows, height),
                                                      [swap = std::move(swap)](MenuItem*) { swap(); });
    // The button's scale was worked out from the unscaled arrows above, so enlarging them now
    // leaves its size alone. The central anchor keeps them in the middle at any scale.
    arrows->setAnchorPoint(kAnchorCentre);
    arrows->setPosition(button->getContentSize().centre());
    arrows->setScale(arrowsScale);

    button->runAction(repeatForever(rotateBy(kSecondsPerTurn, 360)));
    // One cycle lasts 0.7 + 0.5 + 0.7 + 0.1 = 2 seconds, so the arrows fade twice in each turn of
    // 4 seconds.
    button->runAction(repeatForever(
        sequence({fadeIn(kFadeSeconds), delay(kShownSeconds), fadeOut(kFadeSeconds), delay(kGoneSeconds)})));
    return button;
}
