#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "ui/BasePopUp.h"
#include "ui/DefaultBubbleMenuItem.h"

/// The main menu: a button for the classic game and one for the levels, or only the latter where the game was installed
/// over an earlier edition. The back key asks whether to exit.
class WelcomeScreen : public engine::Layer {
public:
    static constexpr int kLogInItemTag = 900;
    static constexpr int kLogOutItemTag = 901;

    static void PreloadCache();
    static engine::Scene* createScene() { return engine::Scene::create(create()); }
    static WelcomeScreen* create() { return engine::makeInitialised<WelcomeScreen>(); }
    virtual bool init();

    /// The menu offers no updates, so this does nothing.
    static void checkUpdate() {}

    void onKeyReleased(engine::KeyCode key) override;

    // Handlers for buttons that the menu does not show at present.
    void achievementsButtonClicked();
    void leaderBoardButtonClicked();
    void renewButtonClicked();
    void connectFcebookButtonClicked();
    void logoffFcebookButtonClicked();
    void instractionsButtonClicked();
    void soundOnOffButtonClicked(DefaultBubbleMenuItem* sender);

protected:
    void onEnterTransitionDidFinish() override;

    engine::RefPtr<engine::Menu> m_pMenu;
    /// Null while the menu does not show these two buttons.
    engine::RefPtr<DefaultBubbleMenuItem> m_pSoundButton;
    engine::RefPtr<engine::MenuItem> m_pLogoutButton;

private:
    engine::Menu* initMenu();
    void CreateClassicButton();
    void newGameButtonClicked();
    void newArcadeGameButtonClicked();

    void CreateExitGamePopUp();
    void yesButtonClicked();
    void noButtonClicked();
    void moregamesButtonClicked();

    void SetInputEnabled(bool enabled);
    void ShowLoggedIn(bool loggedIn);

    engine::RefPtr<engine::Sprite> m_pLargeScreenSprite;
    /// Null when the game was installed over an earlier edition.
    engine::RefPtr<DefaultBubbleMenuItem> m_pClassicButton;
    engine::RefPtr<DefaultBubbleMenuItem> m_pLevelsButton;
    engine::RefPtr<BasePopUp> m_pExitPopup;
    /// An exit popup is open and has not begun to close.
    bool m_bExitPopupActive = false;
};
