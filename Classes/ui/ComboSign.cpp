#include "ui/ComboSign.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

constexpr int kSmallestCombo = 3;

// The sign, in shares of the screen.
constexpr float kRestingWidth = 0.3f;
constexpr float kShownWidth = 0.7f;
constexpr float kHeight = 1 / 1.9f;

// Its number, in shares of the sign.
constexpr Size kDigitSize{93, 116};
constexpr float kDigitWidth = 0.15f;
constexpr Point kNumberPosition{0.79f, 0.144f};
constexpr float kNumberTilt = 21;

/// The sign waits at this scale for a moment, while the bubbles come loose.
constexpr float kSeedScale = 0.1f;
constexpr float kWaitSeconds = 0.15f;
constexpr float kShownSeconds = 1.2f;

/// Grows to `scale` with a wobble.
ActionPtr SpringUp(float scale) {
    return sequence({scaleTo(0.09f, 0.9f * scale), scaleTo(0.06f, 1.1f * scale), scaleTo(0.06f, scale)});
}

/// Swells a little beyond `scale`, and is gone.
ActionPtr Pop(float scale) {
    return sequence({scaleTo(0.06f, 1.1f * scale), scaleTo(0.15f, 0), hide()});
}

}  // namespace

ComboSign::ComboSign() : m_oComboLabel(CharMapLabel::create("0", "combo_numbers_texture.png", kDigitSize)) {
    const Size screen = Director::instance().getWinSize();
    initWithFile("Combo.png");
    setPosition({screen.width / 2, kHeight * screen.height});
    FitWidth(*this, kRestingWidth * screen.width);
    setVisible(false);

    const Size sign = getContentSize();
    FitWidth(*m_oComboLabel, kDigitWidth * sign.width);
    m_oComboLabel->setAnchorPoint({0, 0.5f});
    m_oComboLabel->setRotation(kNumberTilt);
    m_oComboLabel->setPosition({kNumberPosition.x * sign.width, kNumberPosition.y * sign.height});
    addChild(m_oComboLabel);
}

void ComboSign::Show(int count) {
    if (count < kSmallestCombo) return;
    // An earlier combo would hide the sign in the middle of this one.
    stopAllActions();
    setScale(kSeedScale);
    setVisible(true);
    m_oComboLabel->setString(std::to_string(count));

    const float full = ScaleForWidth(*this, kShownWidth * Director::instance().getVisibleSize().width);
    runAction(sequence({delay(kWaitSeconds), SpringUp(full), delay(kShownSeconds), Pop(full)}));
}

void ComboSign::Dismiss() {
    stopAllActions();
    setVisible(false);
}
