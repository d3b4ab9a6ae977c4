#pragma once

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"

/// The card that rises after the first win of the last level, and promises more.
class NoMoreLevelsPopup : public engine::Sprite {
public:
    static constexpr int kZOrder = 140;

    /// `closed` runs when the card has sunk again and left the screen.
    NoMoreLevelsPopup(float scale, std::function<void()> closed);

    void ShowNoMoreLevels();
    /// Does nothing while the card is on its way, in or out.
    void closeNoMoreLevels();

private:
    void AddCloseButton();
    void AddText();

    std::function<void()> m_fnClosed;
    engine::RefPtr<engine::Menu> m_oNoMoreLevelsMenu;
    bool m_bArrived = false;
};
