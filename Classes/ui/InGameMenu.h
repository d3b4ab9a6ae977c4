#pragma once

#include <functional>
#include <string>

#include "engine/ui/Menu.h"
#include "ui/DefaultBubbleMenuItem.h"

/// The panel of options that slides up over a dimmed board, and the button that calls it. Each screen puts its own
/// items on it; their positions are in the panel's unscaled coordinates. An item's name is its picture's, without
/// ".png".
class InGameMenu {
public:
    using Callback = std::function<void()>;

    static constexpr int kZOrder = 100;
    static constexpr int kConnectTag = 900;
    static constexpr int kDisconnectTag = 901;

    /// Adds the dim layer and the empty, closed panel to the screen.
    explicit InGameMenu(engine::Node& screen);

    DefaultBubbleMenuItem* AddItem(const std::string& picture, float scale, engine::Point position, Callback action);
    /// It is named "sound_btn" whichever picture it shows.
    DefaultBubbleMenuItem* AddSoundItem(float scale, engine::Point position, Callback action);
    /// The two items lie on each other, and the one that fits the player's login state shows.
    void AddSocialItems(float scale, engine::Point position, Callback connect, Callback disconnect);
    /// Moves the row of items, as a whole, to the middle of the panel.
    void CentreItems();
    /// Adds the menu button to the screen, for the caller to place.
    DefaultBubbleMenuItem* AddButton(float width, Callback action);

    /// Does nothing when the panel is there already, or on its way. Unless `keepButton`, the menu button is disabled
    /// until the panel has arrived.
    void Slide(bool hide, bool keepButton);
    /// Changes as a slide starts.
    bool IsHidden() const { return m_bMenuHidden; }
    /// The height of the open panel's centre, which stands on the banner ad.
    float GetOpenY() const;
    /// The height of the open panel's top edge, its tab included.
    float GetOpenTop() const;

    void SetItemsEnabled(bool enabled) { m_oInGameMenu->setEnabled(enabled); }
    /// A button that is disabled this way stays so, even through a slide.
    void SetButtonEnabled(bool enabled) { m_oMenuButtonMenu->setTouchEnabled(enabled); }
    /// Flips the sound setting, and the sound item with it.
    void ToggleSound();
    /// Fades from one social item to the other.
    void ShowLoggedIn(bool loggedIn);

    engine::Sprite* GetPanel() const { return m_oMenuPanel; }
    DefaultBubbleMenuItem* GetButton() const { return m_oMenuButton; }

private:
    float GetClosedY() const;

    engine::Node& m_oScreen;
    engine::RefPtr<engine::ColorLayer> m_oDimLayer;
    engine::RefPtr<engine::Sprite> m_oMenuPanel;
    engine::RefPtr<engine::Menu> m_oInGameMenu;
    engine::RefPtr<DefaultBubbleMenuItem> m_oMenuButton;
    engine::RefPtr<engine::Menu> m_oMenuButtonMenu;
    engine::RefPtr<DefaultBubbleMenuItem> m_oSoundItem;
    engine::RefPtr<DefaultBubbleMenuItem> m_oConnectItem;
    engine::RefPtr<DefaultBubbleMenuItem> m_oDisconnectItem;
    bool m_bMenuHidden = true;
    /// A slide has disabled the menu button; whichever slide arrives next enables it.
    bool m_bSlideHoldsButton = false;
};
