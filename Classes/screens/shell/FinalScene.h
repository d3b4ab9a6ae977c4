#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "ui/DefaultBubbleMenuItem.h"

/// The result of a classic game over the whole screen: the score, the top score, and buttons to share and to play
/// again.
class FinalScene : public engine::Layer {
public:
    /// The screen has no sheets or animations to load ahead.
    static void PreloadCache() {}
    static engine::Scene* createScene(bool screenCleared, int score) {
        return engine::Scene::create(create(screenCleared, score));
    }
    static FinalScene* create(bool screenCleared, int score) {
        return engine::makeInitialised<FinalScene>(screenCleared, score);
    }
    virtual bool init(bool screenCleared, int score);

    void PopupOpened() { m_pMenu->setEnabled(false); }
    void PopupClosed() { m_pMenu->setEnabled(true); }

    void onKeyReleased(engine::KeyCode key) override;

protected:
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override { setTouchEnabled(false); }

private:
    // Each takes the top edge of what it adds, and returns that of what follows.
    float AddBoard(float y);
    float AddScore(const char* name, const char* captionFile, float captionHeight, std::int64_t score, float y);
    /// The buttons' x counts from the middle of the screen.
    engine::Menu* initMenu(float y);

    void shareButtonClicked();
    void newGameButtonClicked();
    /// There is no page of other games to open.
    void moreGamesButtonClicked() {}

    bool m_bScreenCleared = false;
    engine::RefPtr<engine::Menu> m_pMenu;
    engine::RefPtr<DefaultBubbleMenuItem> m_pShareButton;
    engine::RefPtr<DefaultBubbleMenuItem> m_pNewGameButton;
    /// Null on a low screen.
    engine::RefPtr<DefaultBubbleMenuItem> m_pMoreGamesButton;
    int m_nScore = 0;
};
