#pragma once

#include "ui/BasePopUp.h"

// The popups that ask whether the player really means to leave. Each is central, attaches itself while it is open and
// can be opened again; the caller holds it.

struct ExitPopupHandlers {
    /// The preset close callback: the back key or the close button has dismissed the popup.
    BasePopUp::Callback dismissed;
    BasePopUp::Callback yes;
    BasePopUp::Callback no;
};

/// Asks about ending the application, and offers more games.
BasePopUp* CreateExitGamePopup(engine::Node* screen, ExitPopupHandlers handlers, BasePopUp::Callback moreGames);

/// Asks about abandoning a level.
BasePopUp* CreateLeaveLevelPopup(engine::Node* screen, ExitPopupHandlers handlers);
