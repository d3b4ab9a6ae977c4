#pragma once

#include <array>

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "ui/SelectionMarker.h"

/// Asks for a rating of one to five stars; only five lead on to the store. Every way out pushes the final screen, with
/// the result that this screen was given.
class RatingLayer : public engine::Layer {
public:
    static constexpr int kStarCount = 5;

    static engine::Scene* createScene(bool screenCleared, int score) {
        return engine::Scene::create(create(screenCleared, score));
    }
    static RatingLayer* create(bool screenCleared, int score) {
        return engine::makeInitialised<RatingLayer>(screenCleared, score);
    }
    virtual bool init(bool screenCleared, int score);

    /// Lets direction keys work the screen.
    void AddSelectionMarker();
    void onKeyPressed(engine::KeyCode key) override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    /// Adds the stars at height `y`, and returns the menu of what stands below them.
    engine::Menu* initMenu(float y);
    void AddStars(float y);
    void AddCheckBox(float top);

    void userChooseStars(engine::MenuItem* sender);
    void yesButtonClicked();
    void noButtonClicked() { ShowFinalScene(); }
    void checkBoxClicked();
    void WaitBehindGear();
    void ShowFinalScene();

    engine::RefPtr<engine::Menu> m_pMenu;
    engine::RefPtr<DefaultBubbleMenuItem> m_pCheckBox;
    bool m_bScreenCleared = false;
    int m_nScore = 0;
    std::array<engine::RefPtr<DefaultBubbleMenuItem>, kStarCount> m_pStars;
    engine::RefPtr<DefaultBubbleMenuItem> m_pSkipButton;
    engine::RefPtr<DefaultBubbleMenuItem> m_pRateButton;
    engine::RefPtr<engine::Menu> m_pStarsMenu;
    /// 0 until a star is tapped.
    int m_nChosenStarTag = 0;
    engine::RefPtr<SelectionMarker> m_pSelectionMarker;
    engine::RefPtr<engine::Sprite> m_pGear;
};
