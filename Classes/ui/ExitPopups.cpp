/*
 * Builds two yes-or-no popups through one helper, which creates the popup from a layout and wires
 * the dismissal and both answers. Each creator then adapts its own layout by hiding the elements
 * it does not want, and the one for quitting wires an extra button.
 */
#include "ui/ExitPopups.h"

using namespace engine;

namespace {

BasePopUp* CreateQuestion(Node* screen, std::string_view layoutFile, std::string_view closeButtonName,
                          ExitPopupHandlers handlers) {
    BasePopUp* popup = BasePopUp::CreateCentral(screen, layoutFile, closeButtonName, std::move(handlers.dismissed),
                                                nullptr, /*attachToParent=*/true, /*destroyOnClose=*/false,
                                                /*animateCloseButton=*/false);
    // Both layouts go through here, so both need buttons with these names. The handlers were
    // passed by value and are moved out, each once.
    popup->OnClick("yes_btn", std::move(handlers.yes));
    popup->OnClick("no_btn", std::move(handlers.no));
    return popup;
}

}  // namespace

BasePopUp* CreateExitGamePopup(Node* screen, ExitPopupHandlers handlers, BasePopUp::Callback moreGames) {
    BasePopUp* popup = CreateQuestion(screen, "exit_quit_game.json", "x_btn", std::move(handlers));
    popup->SetVisible("quit_txt", false);
    popup->OnClick("moregames_btn", std::move(moreGames));
    return popup;
}

BasePopUp* CreateLeaveLevelPopup(Node* screen, ExitPopupHandlers handlers) {
    BasePopUp* popup = CreateQuestion(screen, "exit_game_popup.json", "", std::move(handlers));
    popup->SetVisible("exit_game_txt_img", false);
    popup->SetVisible("more_games_btn", false);
    return popup;
}
