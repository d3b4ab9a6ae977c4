#pragma once

#include "board/BubblesAlgorithm.h"
#include "rules/BaseBubblesModeProtocol.h"
#include "rules/BubblesMode.h"

/// The rules of the classic endless game, and the base of the arcade rules: groups pop one bubble after another,
/// misses cost lives, and new rows push the field down whenever the lives run out.
class BaseBubblesMode : public BubblesMode {
public:
    static constexpr int kFullLives = 5;

    /// Takes the score and the lives from the saved game, when there is one. The screen outlives the rules.
    explicit BaseBubblesMode(BaseBubblesModeProtocol* delegate);

    BaseBubblesModeProtocol* GetDelegate() const { return m_oDelegate; }
    const BubblesAlgorithm& Algorithm() const { return m_oAlgorithm; }

    /// The misses that are left before rows drop, and how many this round of misses began with.
    int GetCurrentLifeLevel() const { return m_nCurrentLifeLevel; }
    int GetMaxLifeLevel() const { return m_nMaxLifeLevel; }
    /// Refills the lives to five and has them drawn.
    void InitLifes();

    /// Whether the board, the cannon's balls, the score and the lives are those of a whole turn, and fit to be saved.
    /// They are up to and during the screen's BallFired, and again once the next ball has been drawn.
    bool IsTurnSettled() const { return m_bTurnSettled; }

    void AfterBubblesLoaded() override;
    void NewTurn() override;
    void OnFingerMove() override;
    void OnFingerUp(Ball* ball) override;

    bool CheckWin(bool announce) override;
    /// Stones count for neither depth.
    FieldDepth CheckIfLowInitRows() override;
    /// Whether the field has grown into the row that loses the game, or so far that no shot of the cannon can land.
    bool HasReachedBottom();

    /// Whether misses cost lives, and whether a drop is one row however few colours are left.
    virtual bool ShouldRowDown() const { return true; }
    virtual bool ShouldOneRowDown() const { return false; }
    /// Pushes the field down and fills the rows above it, and then calls OnMoveDownEnded.
    virtual void MoveRowDown(int rows);

    /// The scale of a parachuting doll, which grows on its way from `startY` down to the banner.
    static float Scalebabydoll(float y, float startY);
    /// Takes a landed doll's parachute away, and has the doll jump or wave every few seconds from then on.
    static void Runactionrandomly(engine::Armature* doll);
    /// Puts a ball's sprite out of sight, below the screen.
    static void FallingBallAnim(Ball* ball);

protected:
    int RowsInPlay() const override;
    int PopScore() const override;
    int FallScore() const override;
    void AddScore(int points) override;

    void SetCannonRotationPrivate(double x, double y) override;
    virtual void SetCurrentBall();
    /// The shot has arrived.
    virtual void OnBallPathAnimationFinished();

    /// Pops the bubble at the pop index. The chain goes on in OnExplode1BallRemoved, and after the last bubble of the
    /// list in OnExplodeLastBallRemovedEnd.
    virtual void RemoveBalls();
    virtual void RemoveBalls(bool silent, bool noScoreAnimation);
    virtual void OnExplode1BallRemoved();
    void OnExplodeLastBallRemovedEnd();
    engine::ActionPtr GetFirstExplodeAnim(engine::Rgb tint) override;
    engine::ActionPtr GetSecondExplodeAnim() override;
    engine::ActionPtr GetBurningExplodeAnimation(engine::Rgb tint) override;

    /// Colours the top rows, which show empty until the drop brings them in.
    virtual void SetNewRows(int rows);
    virtual void OnMoveDownEnded();

    BaseBubblesModeProtocol* m_oDelegate;
    BubblesAlgorithm m_oAlgorithm;
    int m_nCurrentLifeLevel = kFullLives;
    int m_nMaxLifeLevel = kFullLives;
    /// The cell of the last shot that flew a traced path.
    Ball* m_oLandingBall = nullptr;

private:
    /// Whether a shot at some angle ends in a free cell. The stones count here, as they do not for the depth.
    bool CanShotLand() const;
    void Launch(Ball& ball, const std::vector<engine::Point>& path);
    void KickCannon();

    void OnBallPathAnimationFinishedDelayed();
    void SetLevelLife();
    void ShiftCell(Ball& from, Ball& to);
    engine::ActionPtr SlideIntoCell(Cell cell, int rows) const;
    engine::ActionPtr PaceRowDrop(int rows);

    void OnBallPopping(Ball& ball) override;
    void OnBallFalling(Ball& ball) override;
    void OnBallLeaving(Ball& ball);
    void AnimateBabyFall(engine::Point position);

    /// The colours of a full palette.
    int m_nMaxColors = static_cast<int>(kPlayableColors.size());
    bool m_bTurnSettled = true;
};
