#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "services/SocialTypes.h"
#include "ui/SelectionMarker.h"

/// The scores of the player's friends on the social network, with a button to invite more, or one to log in first. The
/// back key pushes the final screen, with the result that this screen was given.
class HighScoresLayer : public engine::Layer {
public:
    static engine::Scene* createScene(bool screenCleared, int score) {
        return engine::Scene::create(create(screenCleared, score));
    }
    static HighScoresLayer* create(bool screenCleared, int score) {
        return engine::makeInitialised<HighScoresLayer>(screenCleared, score);
    }
    virtual bool init(bool screenCleared, int score);

    /// Lets the select key work the screen.
    void AddSelectionMarker() { m_pSelectionMarker = SelectionMarker::AddTo(*this, nullptr); }
    void onKeyPressed(engine::KeyCode key) override;
    void onKeyReleased(engine::KeyCode key) override;

protected:
    void onEnterTransitionDidFinish() override;

private:
    void AddButtons();
    void connectFcebookButtonClicked();
    void inviteFcebookButtonClicked();
    void LoginAnswered(fbEErrorCode result);
    void SetInputEnabled(bool enabled);
    void ShowLoggedIn(bool loggedIn);

    void FitRows();
    void FillHighScores();
    void AddRows(const std::vector<buSFriendsScoreForLevel>& scores);
    void AddRow(int rank, const buSFriendsScoreForLevel& entry, float y);

    float m_fFirstRowY = 0;
    float m_fRowPitch = 0;
    float m_fRowHeight = 0;
    engine::RefPtr<engine::Menu> m_pMenu;
    engine::RefPtr<DefaultBubbleMenuItem> m_pConnectButton;
    engine::RefPtr<DefaultBubbleMenuItem> m_pInviteButton;
    engine::RefPtr<SelectionMarker> m_pSelectionMarker;
    bool m_bScreenCleared = false;
    int m_nScore = 0;
};
