#pragma once

#include <functional>

#include "ui/BasePopUp.h"

/// The popup whose one offer gives a few bombs, once, for logging in to the social network.
class BombsShop {
public:
    /// `dismissed` runs when the player closes the popup. `reward` adds the bombs to the stock, and runs only while
    /// `screen` is still the one on show; it answers false when there is no stock to add them to.
    BombsShop(engine::Node& screen, BasePopUp::Callback dismissed, std::function<bool(int bombs)> reward);

    void Open();
    /// Does nothing unless the popup is open.
    void Close();
    /// From Open() until Close(), which `dismissed` has to call.
    bool IsHoldingBoard() const { return m_bTouchLocked; }

    /// Readies the buttons, or disables them and spins the offer's loading circle.
    void showhidebuttons(bool show);

private:
    void CreateLoadingCircle();
    void loadingCircle();
    void connectFcebookButtonClickedBombsShope();

    engine::Node& m_oScreen;
    std::function<bool(int bombs)> m_fnReward;
    engine::RefPtr<BasePopUp> m_oBombsPopup;
    engine::RefPtr<engine::Button> m_oOfferButton;
    engine::RefPtr<engine::Node> m_oLoadingCircle;
    bool m_bTouchLocked = false;
};
