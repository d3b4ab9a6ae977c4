#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "levels/LevelInitializer.h"
#include "rules/PuzzleBubblesMode.h"
#include "screens/puzzle/AimPreview.h"
#include "screens/puzzle/BombBoost.h"
#include "screens/puzzle/NoMoreLevelsPopup.h"
#include "ui/PlayScreen.h"
#include "ui/RatingPrompt.h"
#include "ui/ResultsPopup.h"

/// The screen on which the puzzle levels are played, starting with the current one. A replay or the next level is a new
/// game on the same screen: it replaces the level, the rules and the balls, and keeps everything else.
class PuzzleLevelLayer : public PlayScreen, public PuzzleBubblesModeProtocol {
public:
    /// The bombs fired in the game in progress.
    static inline int bombsUsed = 0;

    static void PreloadCaching();
    static engine::Scene* createScene() { return engine::Scene::create(create()); }
    static PuzzleLevelLayer* create() { return engine::makeInitialised<PuzzleLevelLayer>(); }

    PuzzleLevelLayer();
    bool init() override;
    void setScene() override;

    PuzzleBubblesMode& GetRules() override { return *m_oMode; }
    BoardProtocol& GetBoard() override { return *this; }
    BombBoost& GetBombs() { return *m_oBombs; }
    const AimPreview& GetAimPreview() const { return *m_oAimDotsBatch; }
    /// From the end of a game until the next one starts.
    bool IsLevelOver() const { return m_bLevelOver; }
    /// While the goal shows and the field rises into its place, which the player may not shoot into.
    bool IsStarting() const { return m_bStarting; }
    bool AreInstructionsShown() const { return m_bInstructionsShown; }

    // The board. This screen has neither ropes nor dolls.
    BallGrid& GetBubbles() override { return m_oBubbles; }
    BallRopeManager* GetRopeManager() override { return nullptr; }
    DollsBubbleManager* GetDollsBubbleManager() override { return nullptr; }
    BubblesNode* GetBubblesBatch() override { return m_oBubblesBatch; }
    void AllocNewRows(int count) override;
    void MoveBubblesBatch(float duration, float dy, const std::function<void()>& done) override;
    void MoveUpperBeam(float duration) override;

    // The cannon.
    engine::Point GetCannonPosition() override { return m_ptCannonOrigin; }
    float GetCannonRotation() override { return m_fCannonRotation; }
    void SetCannonRotation(float degrees) override;
    void SetTargetVisibility(bool visible) override { m_oAimDotsBatch->setVisible(visible); }
    void getEyesightPicutre(BallColor color) override;
    Ball* GetShootingBall() override { return m_oShootingBall; }
    bool SetCurrentBallCalled() override { return true; }
    bool ShootAnnouncement() override { return true; }

    // News of the game.
    void DrawLife(int maxLives, int lives) override;
    int ScoreAdded(int points, int total) override;
    void MovesChanged(int moves) override;
    void LastBallExploded() override;
    void BombFired() override { ++bombsUsed; }
    void OnGameEnd(bool won, EOnGameEndReason reason) override;
    void OnGameOverAnimEnd() override { OnGameOverAnimEndFunc(); }

    // Input.
    engine::TouchClaim onTouchBegan(engine::Point location) override;
    void onTouchMoved(engine::Point location) override;
    void onTouchEnded(engine::Point location) override;
    void onKeyReleased(engine::KeyCode key) override;

    /// The menu stays shut while the level is over.
    void hideMenu(bool hide, bool keepMenuButton) override;
    void connectFcebookButtonClicked() override;

    // Both are ignored while the goal or the instructions are showing, and between a level's end and its results.
    void newGameButtonClicked();
    /// The last level is its own next one.
    void nextButtonClicked();

    // Ready for buttons, timers and devices that the screen does not have at present.
    void updateCP() override;
    void DpadChanged();
    void rateButtonClicked();
    void moreGamesButtonClicked();
    void onGameCenterClicked(engine::TouchEventType type);
    /// `item` may be null.
    void musicOnOffButtonClicked(DefaultBubbleMenuItem* item);
    /// The height of the menu panel's centre when it is open or, with `up`, well out of sight.
    float baseMoveToPos(bool up) const;
    /// Appends the flight of a bomb in the results popup; nothing without such a bomb.
    void BombToChestInPopUp(std::vector<engine::ActionPtr>& actions, engine::Node* popupBomb) const;

protected:
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    /// The class of screen that is steered by a d-pad, which this one never claims to be.
    static constexpr int kDpadScreenSizeType = 2;
    static int getScreenSizeType() { return 0; }

    // PuzzleLevelLayer.cpp: the board, and one game after another.
    engine::RefPtr<PuzzleBubblesMode> GetMode();
    void TakeSelectedLevel();
    double GetTopHeightData() const;
    engine::Point GetBeamPosition() const;
    void LoadBalls();
    void PaintCannonBalls();
    std::array<engine::Node*, 4> GetFieldLayers() const;
    void OpenGoalPopup();
    void OpenStartPopup();
    bool CanStartNewGame() const;
    void LeaveResults();
    void AbandonGame();
    void ResetCannon();

    // PuzzleLevelLayerLayout.cpp
    void MeasureBoard();
    void CreateLauncher();
    engine::Point OnLauncher(engine::Point artPoint) const;
    void CreatePanels(float width);
    void AddUpperBeam();
    void AddShootingBall();
    void AddSwapButton();
    void AddMovesLabel();
    void AddOutOfBubblesArmature();
    void ResetOutOfBubblesArmature();
    void CreateGoalPopup();

    // PuzzleLevelLayerInput.cpp
    bool IsBoardCovered() const;
    bool CanAim() const;
    void onTouchesBeganLoc(engine::Point location);
    void onTouchesMovedLoc(engine::Point location);
    void onTouchesEndedLoc(engine::Point location);
    void TintAimDots();
    void DoSwap();
    void GoBack();

    // PuzzleLevelLayerMenu.cpp
    void CreateInGameMenu();
    void CreateServicesPopup();
    void onLeaderboardButtonClicked(engine::TouchEventType type);
    void onAchievmentsButtonClicked(engine::TouchEventType type);
    static void showLeaderBoards();
    static void showAchievements();
    void CreateStaticInstructions();
    void openInstruction();
    void HideInstructions();
    void CloseStaticInstructions();

    // PuzzleLevelLayerEnding.cpp
    void CreateAfterGameMenu();
    /// Runs `step` once any full-screen ad has closed, if the screen is still there.
    void AfterAd(void (PuzzleLevelLayer::*step)());
    void OnGameOverAnimEndFunc();
    void hideArmatureCallbackListener(engine::MovementEventType type);
    void OnGameOverAnimEndAnimation();
    void CreateNoMoreLevelsPopup();
    void checkAchieves();
    void AwardWin();
    void showHideLowerPanels();
    void GameOverPopupClosed();
    void onReplayClicked();
    void onNextClicked();
    void onShareButtonClicked() const { shareButtonClicked(); }
    void shareButtonClicked() const;
    void onCloseLevelCLicked();
    void LeaveForMap();

    // In this order, as the rules look at the two before them.
    std::unique_ptr<LevelInitializer> m_oLevel;
    std::unique_ptr<BombBoost> m_oBombs;
    engine::RefPtr<PuzzleBubblesMode> m_oMode;

    engine::RefPtr<Ball> m_oShootingBall;
    engine::RefPtr<BubblesNode> m_oShootingBallBatch;
    engine::RefPtr<engine::Sprite> m_oUpperBeam;
    engine::RefPtr<AimPreview> m_oAimDotsBatch;
    engine::RefPtr<engine::Menu> m_oSwapMenu;
    engine::RefPtr<engine::CharMapLabel> m_oMovesLabel;
    engine::RefPtr<engine::CharMapLabel> m_oScoreLabel;
    engine::RefPtr<engine::Sprite> m_oInstructionsSprite;
    engine::RefPtr<engine::Armature> m_oOutOfBubblesArmature;
    /// Empty, since no level has lives at present.
    std::vector<engine::RefPtr<engine::Sprite>> m_vecLifeSprites;

    engine::RefPtr<BasePopUp> m_oGoalPopup;
    engine::RefPtr<BasePopUp> m_oServicesPopup;
    std::unique_ptr<ResultsPopup> m_oResults;
    std::unique_ptr<RatingPrompt> m_oRatingPrompt;
    engine::RefPtr<NoMoreLevelsPopup> m_oNoMoreLevelsPopup;

    engine::Point m_ptCannonOrigin;
    float m_fCannonRotation = 0;
    /// The height of the field's layers once every move that has been started is over.
    float m_fFieldOffset = 0;
    int m_nShots = 0;
    int m_nDpadValue = 3;
    bool m_bLevelOver = false;
    /// From the screen's making, and from each new game, until the start sequence has ended.
    bool m_bStarting = true;
    /// The finger that is down has turned the cannon, and so may shoot where it lifts.
    bool m_bFingerAimed = false;
    bool m_bBackKeyEnabled = true;
    bool m_bInstructionsShown = false;
    bool m_bLowerPanelsHidden = false;
    bool m_bNoMoreLevelsShown = false;
    bool m_bAimHintDone = false;
};
