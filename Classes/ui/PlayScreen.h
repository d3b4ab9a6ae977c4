#pragma once

#include <memory>

#include "board/BoardProtocol.h"
#include "board/BubblesNode.h"
#include "engine/render/MotionStreak.h"
#include "engine/scene/Layer.h"
#include "rules/BubblesMode.h"
#include "ui/BasePopUp.h"
#include "ui/ComboSign.h"
#include "ui/CrossPromotionButton.h"
#include "ui/DragTracker.h"
#include "ui/FallingBallPool.h"
#include "ui/InGameMenu.h"
#include "ui/ParticlePools.h"

/// What the puzzle, classic and arcade screens have in common: a physics world, a grid, a cannon with its balls, the
/// effects and the in-game menu. Each screen builds them in its own order and at its own places, in setScene().
class PlayScreen : public engine::Layer, public virtual BubblesModeProtocol {
public:
    /// The key of the timer that would call updateCP(). No screen schedules it at present.
    static constexpr const char* kCrossPromotionTimer = "updateCP";

    /// Starts the physics world, takes touches and keys, and runs setScene().
    virtual bool init();

    /// The rules of the game in progress, and the board that they play on.
    virtual BubblesMode& GetRules() = 0;
    virtual BoardProtocol& GetBoard() = 0;
    PhysicsWorld* GetWorld() const { return m_oWorld; }
    const FallingBallPool& GetFallingBalls() const { return *m_oFallingBalls; }
    const InGameMenu& GetInGameMenu() const { return *m_oMenu; }
    bool AreResultsShown() const { return m_oAfterGamePopup->IsOpen(); }
    bool HasWon() const { return m_bWon; }

    // What the rules ask.
    void BallFired() override {}
    void FoundGift() override {}
    void DrawCombo(int count) override { m_oComboSprite->Show(count); }
    void AllocBallsToFall(int count, std::vector<Ball*>& balls) override { balls = m_oFallingBalls->Borrow(count); }
    void ReleaseBallToFall(Ball* ball) override { m_oFallingBalls->GiveBack(*ball); }
    engine::Node* RunParticles(const std::string& file, engine::Point position, int z) override;
    engine::Node* RunExplosionParticles(const std::string& file, engine::Point position, int z,
                                        engine::Rgb tint) override;
    engine::Node* GetExplosionsNode() override { return m_oExplosionsNode; }
    engine::MotionStreak* GetMotionStreak() override { return m_oMotionStreak; }
    engine::Node* GetCannon() override { return m_oCannon; }
    engine::Node* GetCannonBackPart() override { return m_oCannonBackPart; }
    engine::Node* GetTarget() override { return m_oTarget; }
    Ball* GetMyBall() override { return m_oMyBall; }
    Ball* GetNextBall() override { return m_oNextBall; }
    Ball* GetBoostBall() override { return m_oBoostBall; }

    /// Gives the aim target the look of a colour.
    virtual void getEyesightPicutre(BallColor color);

    // The in-game menu.
    virtual void hideMenu(bool hide, bool keepMenuButton) { m_oMenu->Slide(hide, keepMenuButton); }
    virtual void menuButtonClicked() { hideMenu(!m_oMenu->IsHidden(), false); }
    void soundOnOffButtonClicked() { m_oMenu->ToggleSound(); }
    /// The screen is deaf to keys until the answer comes, which also enables the menu's items.
    virtual void connectFcebookButtonClicked();
    void disconnectFcebookButtonClicked();

    /// Shows the cross-promotion button as soon as there is an offer, and only once.
    virtual void updateCP() = 0;
    void closeCPClicked();

    void onTouchCancelled(engine::Point location) override;

protected:
    /// Of the cannon's balls and the aim target.
    static constexpr int kCannonBallsZOrder = 2;

    // Steps of the layout. All need the ball width in SharedMembers, and the walls need StartX and EndX too.

    /// Makes the two batches of balls and the explosions' node, for the screen to add.
    void CreateBatches();
    /// The motion streak, and the particle pools over it.
    void AddEffects();
    void AddWalls();
    void AddComboSign();
    /// `width` is in ball widths.
    void AddTarget(float width);
    /// Makes the cannon's three balls, without colours, and adds the batch that draws them. Returns the batch.
    BubblesNode* AddCannonBalls(engine::Point seat, engine::Point nextSeat);
    /// A pool of free balls, in place of any that there was.
    void CreateFallingBalls();
    /// The page of instructions at its size, for the screen to place and add.
    static engine::Sprite* CreateInstructionsPanel();

    virtual void addBallChild(Ball* ball, bool falling);
    /// Appends a row of empty balls to the grid, attached to the board and drawn, and returns it.
    BallRow& AppendRow();
    /// Shows a colour at once.
    static void PaintBall(Ball& ball, BallColor color);

    /// The colour of the ball that will be shot next.
    BallColor GetAimColor() const;
    /// Tells the rules where the finger is.
    static void SetTouchPoint(engine::Point point);

    /// The body of updateCP().
    void OfferCrossPromotion(const CrossPromotionButton::Options& options, int zOrder);

    engine::RefPtr<PhysicsWorld> m_oWorld;
    BallGrid m_oBubbles;
    engine::RefPtr<Ball> m_oMyBall;
    engine::RefPtr<Ball> m_oNextBall;
    engine::RefPtr<Ball> m_oBoostBall;
    std::unique_ptr<FallingBallPool> m_oFallingBalls;

    engine::RefPtr<BubblesNode> m_oBubblesBatch;
    engine::RefPtr<BubblesNode> m_oFallingBatch;
    engine::RefPtr<engine::Node> m_oExplosionsNode;
    std::unique_ptr<ParticlePools> m_oParticles;
    engine::RefPtr<engine::MotionStreak> m_oMotionStreak;
    engine::RefPtr<engine::ColorLayer> m_oLeftWall;
    engine::RefPtr<engine::ColorLayer> m_oRightWall;
    engine::RefPtr<ComboSign> m_oComboSprite;
    engine::RefPtr<engine::Sprite> m_oTarget;

    // These the screen makes itself.
    engine::RefPtr<engine::Sprite> m_oBackground;
    engine::RefPtr<engine::Sprite> m_oCannon;
    engine::RefPtr<engine::Sprite> m_oCannonBackPart;
    engine::RefPtr<engine::Sprite> m_oWoodenPart;
    engine::RefPtr<engine::Sprite> m_oScorePanel;
    std::unique_ptr<InGameMenu> m_oMenu;
    engine::RefPtr<BasePopUp> m_oAfterGamePopup;

    DragTracker m_oDrag;
    /// How the last game ended.
    bool m_bWon = false;

private:
    bool m_bCrossPromotionShown = false;
    /// While an offer's pictures are decoded, the poll asks for no other.
    bool m_bCrossPromotionAsked = false;
    engine::RefPtr<CrossPromotionButton> m_oCrossPromotionMenu;
};
