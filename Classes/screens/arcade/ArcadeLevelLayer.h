#pragma once

#include <memory>
#include <optional>

#include "board/DollsBubbleManager.h"
#include "levels/LevelInitializer.h"
#include "rules/ArcadeBubblesMode.h"
#include "screens/arcade/ArcadeResultsPopup.h"
#include "screens/arcade/Mascot.h"
#include "screens/classic/LevelLayer.h"
#include "ui/BombFuse.h"
#include "ui/BombStock.h"
#include "ui/BombsShop.h"
#include "ui/RatingPrompt.h"

/// The classic screen made into a screen of levels, with a mascot that arms the bomb, a swap button and stars. It stays
/// from one game to the next, and never touches the saved classic game. No other screen leads to it at present.
class ArcadeLevelLayer : public LevelLayer, public ArcadeBubblesModeProtocol {
public:
    /// Plays the current level.
    static engine::Scene* createScene();
    static ArcadeLevelLayer* create();
    /// Loads the armatures. The screen does so itself when it is made.
    static void PreloadCaching();

    bool init() override;
    void setScene() override;

    ArcadeBubblesMode& GetRules() override { return static_cast<ArcadeBubblesMode&>(*m_oMode); }
    const Mascot& GetMascot() const { return *m_pMascot; }
    /// The card that opens a game is up, and keeps touches from the board.
    bool IsGoalShowing() const;
    /// The screen keeps no game for later, but gives back an armed bomb, which a process that ends in the background
    /// would lose.
    void SaveBubbles() override { TakeBombBack(); }

    DollsBubbleManager* GetDollsBubbleManager() override { return m_pDollsBubbleManager.get(); }
    engine::Node* GetDollsNode() override { return m_pDollsNode; }
    void pushdoll(engine::Armature* doll) override { m_pDollsNode->addChild(doll); }

    // What the rules ask.
    void MovesChanged(int count) override;
    void TimeChanged(int /*seconds*/) override {}
    bool IsRandomGift(int /*gift*/) override { return false; }
    void BombFired() override { ++bombsUsed; }
    void OnGameEnd(bool won, EOnGameEndReason reason) override;
    void OnGameOverAnimEnd() override;

    // Input.
    engine::TouchClaim onTouchBegan(engine::Point location) override;
    void onTouchMoved(engine::Point location) override;
    void onTouchEnded(engine::Point location) override;
    void onTouchCancelled(engine::Point location) override;
    void onKeyReleased(engine::KeyCode key) override;
    void getEyesightPicutre(BallColor color) override;
    /// Opens the bombs shop. The screen has no button for it at present.
    void onPlusbombsCLicked();

private:
    static constexpr int kStarsActionTag = 1;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // A game's start.
    void TakeSelectedLevel();
    engine::RefPtr<BaseBubblesMode> GetMode() override;
    void LoadBalls() override;
    void StartGame();
    void ClearLastGame();
    void newGameButtonClicked() override;
    void onNextClicked(engine::TouchEventType type);
    void nextButtonClicked();
    bool CanStartGame() const { return !IsGoalShowing() && m_bInstructionsHidden; }

    // The layout.
    void CreatePanels(float width, float y) override;
    void AddTreasureChest(float screenWidth, float y);
    void AddHintArrow();
    void AddSwapButton();
    void ShowLevelBackground();
    void ShowGoal();
    void hideArmatureCallbackListener(engine::Armature& goal, engine::MovementEventType type);
    void showHideLowerPanels();
    void FadeInScoreAndMenuButton();

    // The bomb and the swap.
    bool IsBoardCovered() const;
    bool IsOnMascot(engine::Point location);
    /// Hides the goal, which is all that the touch or the swap does then. False when it was not showing.
    bool PreSwap();
    void DoSwap();
    void createbomb() { m_oBombs.emplace(m_pBombsCountLabel); }
    void OnBoostClicked();
    void setBomb();
    void TakeBombBack();
    void CloseAndGobackToGame();
    void runAdditionalAmination() override { m_pMascot->Laugh(); }

    // A game's end, and the ways out.
    void CreateAfterGameMenu() override;
    void CreateRating();
    void AwardWin();
    void shareButtonClicked() override;
    void onCloseLevelCLicked(engine::TouchEventType type) override;
    void backButtonClicked() override;
    void CreateExitGamePopUp();
    void yesButtonClicked() { backButtonClicked(); }
    void noButtonClicked() { m_pExitPopup->Close(); }
    /// The menu, the shop and the question about leaving.
    void CloseWhateverIsOpen();

    std::unique_ptr<LevelInitializer> m_pLevel;
    std::unique_ptr<DollsBubbleManager> m_pDollsBubbleManager;
    /// The parent of the dolls that have been freed.
    engine::RefPtr<engine::Node> m_pDollsNode;

    engine::RefPtr<Mascot> m_pMascot;
    engine::RefPtr<engine::Sprite> m_pTreasureChest;
    engine::RefPtr<engine::Label> m_pBombsCountLabel;
    engine::RefPtr<engine::Sprite> m_pHintArrow;
    engine::RefPtr<DefaultBubbleMenuItem> m_pSwapButton;
    /// It removes itself when it has played.
    engine::WeakPtr<engine::Armature> m_pGoalPopup;

    std::optional<BombStock> m_oBombs;
    std::optional<BombFuse> m_oFuse;
    std::optional<BombsShop> m_oBombsShop;
    std::optional<ArcadeResultsPopup> m_oResults;
    std::optional<RatingPrompt> m_oRatingPrompt;
    engine::RefPtr<BasePopUp> m_pExitPopup;

    /// The shots of this game, and those of them that were bombs.
    int m_nMovesCount = 0;
    int bombsUsed = 0;
    /// The touch in progress began on the mascot and has stayed there.
    bool m_bMascotTouched = false;
    bool m_bLowerPanelsHidden = false;
    /// From the rating prompt's opening until the results have followed it.
    bool m_bRatingPopupOpen = false;
};
