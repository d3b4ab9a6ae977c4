#pragma once

#include <vector>

#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "rules/BaseBubblesMode.h"
#include "screens/classic/SavedGame.h"
#include "ui/PlayScreen.h"

/// The screen of the classic endless game, and the base of the arcade screen. It carries on the saved game when there
/// is one; a new game is a new screen.
class LevelLayer : public PlayScreen, public BaseBubblesModeProtocol {
public:
    static engine::Scene* createScene();
    static LevelLayer* create();
    /// Loads the sheets and the sounds of play, which the other play screens need too.
    static void PreloadCaching();

    void setScene() override;

    BaseBubblesMode& GetRules() override { return *m_oMode; }
    BoardProtocol& GetBoard() override { return *this; }
    bool IsGameRunning() const { return m_bGameRunning; }
    bool AreInstructionsShown() const { return !m_bInstructionsHidden; }

    /// Stores the game as it stood after its last whole turn. A game that has ended is not stored.
    virtual void SaveBubbles();

    // The board, which has no ropes and no dolls.
    BallGrid& GetBubbles() override { return m_oBubbles; }
    BallRopeManager* GetRopeManager() override { return nullptr; }
    DollsBubbleManager* GetDollsBubbleManager() override { return nullptr; }
    engine::Node* GetDollsNode() override { return nullptr; }
    void pushdoll(engine::Armature* /*doll*/) override {}

    // What the rules ask.
    void BallFired() override;
    void TurnEnded() override {}
    void SetCurrentBallCalled() override {}
    void DrawCombo(int count) override;
    void DrawLife(int maxLives, int lives) override;
    int ScoreAdded(int points, int total) override;
    void AllocBallsToFall(int count, std::vector<Ball*>& balls) override;
    void SetTargetVisibility(bool visible) override { m_oTarget->setVisible(visible); }
    float GetCannonInitialScale() const override { return m_fCannonInitialScale; }
    void OnGameEnd(bool won, EOnGameEndReason reason) override;
    void OnGameOverAnimEnd() override;

    // Input.
    engine::TouchClaim onTouchBegan(engine::Point location) override;
    void onTouchMoved(engine::Point location) override;
    void onTouchEnded(engine::Point location) override;
    void onKeyReleased(engine::KeyCode key) override;

    // The in-game menu.
    void hideMenu(bool hide, bool keepMenuButton) override;
    /// Slides the instructions in, or out when they are showing.
    void openInstructionPopup();
    /// The music button is made but not put on the menu, so no player reaches this.
    void musicOnOffButtonClicked();
    void updateCP() override;

protected:
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override { setTouchEnabled(false); }

    // Steps of setScene(), in their order.

    /// Makes the life bar and the score panel, for setScene() to add and fill. `y` is the wooden part's.
    virtual void CreatePanels(float width, float y);
    virtual void CreateInGameMenu();
    /// Makes the rules of a new game.
    virtual engine::RefPtr<BaseBubblesMode> GetMode();
    void CreateAllBubbles();
    /// Builds the grid and fills it.
    virtual void LoadBalls();
    virtual void CreateAfterGameMenu();

    /// Turns random bubbles of the first rows into stones, as many as the game type with stones starts with.
    void ScatterStones();
    void ShowScore(int score);
    /// Runs after every combo.
    virtual void runAdditionalAmination() {}
    /// Asks for one unless the last, or the start of the game, was a moment ago.
    void showFullScreenAd();

    // The after-game popup's listeners, which act when a touch ends.
    virtual void onReplayClicked(engine::TouchEventType type);
    virtual void onShareButtonClicked(engine::TouchEventType type);
    virtual void onCloseLevelCLicked(engine::TouchEventType type);
    virtual void onMoreGamesClicked(engine::TouchEventType type);
    virtual void onLeaderBoardCLicked(engine::TouchEventType type);
    /// The back key has closed the popup.
    void GameOverPopupClosed() { onCloseLevelCLicked(engine::TouchEventType::Ended); }

    // What the buttons do.
    virtual void newGameButtonClicked();
    virtual void shareButtonClicked();
    virtual void exitButtonClicked();
    virtual void moreGamesButtonClicked();
    virtual void leaderBoardButtonClicked();
    /// Saves the game and goes to the main menu.
    virtual void backButtonClicked();
    void showLeaderBoards();
    void showAchievements();

    engine::RefPtr<BaseBubblesMode> m_oMode;
    engine::RefPtr<engine::Sprite> m_oCannonHole;
    engine::RefPtr<engine::Sprite> m_oLifeBar;
    engine::RefPtr<engine::Label> m_oScoreLabel;

    /// Set before init(). It selects the small grid on every screen, fresh colours for the cannon, and a menu item that
    /// leads to the map instead of home.
    bool m_bIsArcade = false;
    bool m_bGameRunning = true;
    /// Off from the end of a game until its popup opens.
    bool m_bKeysEnabled = false;
    bool m_bInstructionsHidden = true;

private:
    void SetBoardMetrics();
    void CreateCannon();
    void AddLifeIcons();
    void AddScoreLabel();
    void AddMenuItems();

    void FillNewBoard();
    /// False when no game can be played on what was saved.
    bool RestoreBoard();
    SavedGame TakeSnapshot() const;

    /// Whether the instructions were showing; any touch only sends them away then.
    bool DismissInstructions();
    void onTouchesBeganLoc(engine::Point location);
    void onTouchesMovedLoc(engine::Point location);
    void onTouchesEndedLoc(engine::Point location);
    bool IsTooLowToShoot(engine::Point location) const;
    static void AimAbove(engine::Point finger);

    /// Stops at the limits of an int, which an imported score or streak may be close to.
    static int AddWithinInt(int total, int amount);
    void ShowResult();
    void RecordTopScore();
    void RecordWinStreak();

    /// The full icons, each over an empty one.
    std::vector<engine::RefPtr<engine::Sprite>> m_vecLifeSprites;
    engine::RefPtr<engine::Sprite> m_oInstructionsPanel;
    engine::RefPtr<DefaultBubbleMenuItem> m_oMusicButton;
    float m_fCannonInitialScale = 1;
    /// What is saved while a shot is being played out.
    SavedGame m_oGameBeforeShot;

    // On the after-game popup. Each number is two labels: a shadow and its face.
    engine::RefPtr<engine::Widget> m_oGameOverText;
    engine::RefPtr<engine::Widget> m_oWonText;
    engine::RefPtr<engine::TextWidget> m_oScoreTextBack;
    engine::RefPtr<engine::TextWidget> m_oScoreTextFront;
    engine::RefPtr<engine::TextWidget> m_oTopScoreTextBack;
    engine::RefPtr<engine::TextWidget> m_oTopScoreTextFront;
};
