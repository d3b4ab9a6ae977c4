#pragma once

#include "engine/render/CharMapLabel.h"
#include "engine/render/Sprite.h"

/// The sign that springs up in the middle of the screen when many bubbles fall at once.
class ComboSign : public engine::Sprite {
public:
    static ComboSign* create() { return engine::makeAutoreleased<ComboSign>(); }
    ComboSign();

    /// Fewer than three bubbles are no combo, and show nothing.
    void Show(int count);
    void Dismiss();

private:
    engine::RefPtr<engine::CharMapLabel> m_oComboLabel;
};
