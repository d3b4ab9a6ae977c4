/*
 * Builds the question whether to leave as one column down the screen, and answers its buttons.
 * init() hangs the board and the caption, then gives initMenu() a height measured from the
 * caption, so the buttons follow if that picture changes. Yes ends the director, No slides to a
 * new welcome screen, and the logo opens the address from the host's settings.
 */
#include "screens/shell/ExitLayer.h"

#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "screens/shell/ScreenParts.h"
#include "screens/shell/WelcomeScreen.h"
#include "services/HostSettings.h"
#include "ui/Fitting.h"
#include "ui/SceneChanges.h"

using namespace engine;

namespace {

// As shares of the screen's width.
constexpr float kBoardWidth = 0.8f;
constexpr float kCaptionWidth = 0.6f;
constexpr float kAnswerWidth = 0.2f;
constexpr float kMoreGamesWidth = 0.35f;

// As shares of its height.
constexpr float kBoardTop = 0.85f;
constexpr float kCaptionTop = 0.8f;
constexpr float kMenuTop = 0.78f;
constexpr float kLogoHeight = 0.1f;
constexpr float kLogoBottom = 0.1f;

/// From one line of the board to the next, in heights of the upper one.
constexpr float kLinePitch = 1.5f;

}  // namespace

bool ExitLayer::init() {
    setKeypadEnabled(true);
    AddBackground(*this);

    const Size screen = Director::instance().getWinSize();
    AddAt(*this, CreatePicture("Exit_popup_menu.png", kBoardWidth * screen.width), kAnchorTop,
          {screen.width / 2, kBoardTop * screen.height});
    const Sprite* caption = AddAt(*this, CreatePicture("exit_game_txt.png", kCaptionWidth * screen.width), kAnchorTop,
                                  {screen.width / 2, kCaptionTop * screen.height});
    // The drop is taken from the caption's scaled height. On a screen 1000 high with a caption 80
    // high, the answers stand at 780 - 120 = 660, which is 60 below the caption's foot at 720.
    addChild(initMenu(kMenuTop * screen.height - kLinePitch * GetScaledSize(*caption).height));

    // initMenu() has to run first, because it makes the No button that the marker is given.
    if (SelectionMarker::IsNeeded()) m_pSelectionMarker = SelectionMarker::AddTo(*this, m_pNoButton);
    return true;
}

Menu* ExitLayer::initMenu(float y) {
    const Size screen = Director::instance().getVisibleSize();
    m_pYesButton = CreateButton("yes_btn", "yes.png", kAnswerWidth * screen.width, {GetPlayX(1.0f / 3), y},
                                [this](MenuItem*) { yesButtonClicked(); });
    m_pNoButton = CreateButton("no_btn", "no.png", kAnswerWidth * screen.width, {GetPlayX(2.0f / 3), y},
                               [this](MenuItem*) { noButtonClicked(); });

    // Buttons are sized by width, so their height is known only once Yes is made.
    const float moreGamesY = y - kLinePitch * GetScaledSize(*m_pYesButton).height;
    m_pMoreGamesButton = CreateButton("more_games_btn", "more_games.png", kMoreGamesWidth * screen.width,
                                      {screen.width / 2, moreGamesY}, [this](MenuItem*) { moreGamesButtonClicked(); });

    Sprite* logo = Sprite::create("brenmor-logo-300.png");
    m_pLogoButton =
        DefaultBubbleMenuItem::CreateStill("logo_btn", logo, ScaleForHeight(*logo, kLogoHeight * screen.height),
                                           [this](MenuItem*) { brenmorLinkClicked(); });
    // Standing on its foot, the logo fills the height from 0.1 to 0.2 of the screen.
    m_pLogoButton->setAnchorPoint(kAnchorBottom);
    m_pLogoButton->setPosition({screen.width / 2, kLogoBottom * screen.height});

    m_pMenu = Menu::create({m_pYesButton, m_pNoButton, m_pMoreGamesButton, m_pLogoButton});
    // With the menu at the origin, the buttons' positions are those of the screen.
    m_pMenu->setPosition({});
    return m_pMenu;
}

void ExitLayer::yesButtonClicked() {
    Director::instance().end();
}

void ExitLayer::noButtonClicked() {
    SlideToScene(Edge::Right, WelcomeScreen::createScene());
}

void ExitLayer::brenmorLinkClicked() {
    const std::string site = HostSettings::WebUrl();
    // With no address set, the press does nothing.
    if (!site.empty()) Application::openURL(site);
}
