#pragma once

#include <optional>

#include "engine/ui/ImageWidget.h"

namespace engine {

/// A picture widget for pressing: it pulses while it waits, and zooms under the finger.
class Button : public ImageWidget {
public:
    using ClickObserver = std::function<void(const Button& button)>;

    static constexpr int kPulseTag = 900;

    /// Tells `observer` of every click on any button, ahead of the button's listener. This is where a game sounds it.
    static void setClickObserver(ClickObserver observer);

    static Button* create(std::string_view picture) { return makeAutoreleased<Button>(picture); }
    explicit Button(std::string_view picture);

    /// The idle pulse. Its first frame fixes the resting scale, so a button that has never pulsed does not zoom.
    void setAnimationEnabled(bool enabled);
    bool getAnimationEnabled() const { return m_isAnimationEnabled; }
    /// The zoom under the finger.
    void setPressedActionEnabled(bool enabled) { m_isPressedActionEnabled = enabled; }
    /// A mark for the click observer.
    void setIsCloseButton(bool isCloseButton) { m_isCloseButton = isCloseButton; }
    bool getIsCloseButton() const { return m_isCloseButton; }
    /// Takes over those three settings.
    void copySettingsFrom(const Button& other);

protected:
    void onPressChanged(bool pressed) override;
    void onClick() override;

private:
    void showIdle();
    void showPressed();
    ActionPtr scaleFromRest(float seconds, float factor) const;

    std::optional<Point> m_restingScale;
    bool m_isAnimationEnabled = true;
    bool m_isPressedActionEnabled = true;
    bool m_isCloseButton = false;
};

}  // namespace engine
