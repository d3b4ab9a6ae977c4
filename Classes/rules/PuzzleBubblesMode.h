#pragma once

#include "board/PuzzleBubblesAlgorithm.h"
#include "rules/Boosts.h"
#include "rules/BubblesMode.h"
#include "rules/PuzzleBubblesModeProtocol.h"

class LevelInitializer;

/// The rules of one attempt at a puzzle level: a limited number of moves, a field that scrolls to keep its lowest
/// bubbles on one line, and a bonus shot for every move that a win leaves over.
///
/// The screen answers OnGameEnd with SetIfClose(true) and SetIfTouched(true), which is what ends a lost level.
class PuzzleBubblesMode : public BubblesMode {
public:
    /// The steps of what follows a win.
    enum class WinStep { SpendMove = 3, DetonateBombs = 4, BonusShots = 5 };

    /// The screen, the level and the counters outlive the rules.
    PuzzleBubblesMode(PuzzleBubblesModeProtocol* delegate, LevelInitializer* level, BoostMap boosts);

    PuzzleBubblesModeProtocol* GetDelegate() const { return m_oDelegate; }
    const PuzzleBubblesAlgorithm& Algorithm() const { return m_oAlgorithm; }

    int GetCurrentMoves() const { return m_nCurrentMoves; }
    /// Tells the screen too.
    void SetCurrentMoves(int moves);

    void NewTurn() override;
    void OnFingerMove() override;
    /// With a bomb armed, shoots that instead of `ball`.
    void OnFingerUp(Ball* ball) override;
    /// Lets go of a shot that the screen's ShootAnnouncement held back.
    void resumeShoot();
    /// Exchanges the ball in the cannon with the next one; false when that cannot be done now, or would change nothing.
    bool swap();

    /// The boost armed for the next shot. Disarming does not give it back to its counter.
    BoostTypes GetCurrentBoost() const { return m_eCurrentBoost; }
    void SetCurrentBoost(BoostTypes boost) { m_eCurrentBoost = boost; }
    /// Spends a bomb and arms it; false when there is none, or the cannon is busy or already armed.
    bool setBomb();

    bool CheckWin(bool announce) override;
    FieldDepth CheckIfLowInitRows() override;
    void OnWin(WinStep step);

private:
    enum class Outcome { Won, ReachedBottom, PlayOn };

    int RowsInPlay() const override;
    int PopScore() const override;
    int FallScore() const override;
    void AddScore(int points) override;

    // The cannon and the shot.
    bool HasBoostArmed() const { return m_eCurrentBoost != BoostTypes::None; }
    bool SetCommon(BoostTypes kind);
    void SetCannonRotationPrivate(double x, double y) override;
    bool SetCurrentBall();
    void SetNextBall() override;
    void Launch(Ball& ball, std::vector<engine::Point> path);
    void ShowLandedBall();
    void BurstLostShot();
    engine::Point ToFieldSpace(const Ball& ball) const;

    // Landing and bursting.
    bool RemoveCalc(int row, int column, BallColor color, bool firstBubble) override;
    void OnBallPathAnimationFinished();
    void RemoveBalls();
    void RemoveBalls(bool silent, bool noPopups);
    void OnExplodeLastBallRemovedEnd();
    engine::ActionPtr GetFirstExplodeAnim(engine::Rgb tint) override;
    engine::ActionPtr GetSecondExplodeAnim() override;
    engine::ActionPtr GetBurningExplodeAnimation(engine::Rgb tint) override;
    engine::ActionPtr GetFallAnimation(Ball& spare) override;

    // The end of a turn.
    void OnBallPathAnimationFinishedDelayed();
    void ScrollOrReload();
    Outcome CheckWinLocal();
    bool IsGoalMet(FieldDepth depth);
    bool IsOutOfMoves() const;
    bool RowsDownCheck();
    void MoveRowDown(int rows);
    void OnMoveDownEnded();

    // After a win.
    void FireNextBonusShot();
    bool ShotRandomBall(const std::function<void()>& done);
    Ball& LaunchBonusBall();
    void BurstBonusBall(Ball& ball);
    void SetNextBallMagicShoots();

    PuzzleBubblesModeProtocol* m_oDelegate;
    LevelInitializer* m_oLevel;
    BoostMap m_mapBoosts;
    PuzzleBubblesAlgorithm m_oAlgorithm;

    int m_nCurrentMoves;
    BoostTypes m_eCurrentBoost = BoostTypes::None;
    /// Where the shot in flight ends; null for a lost one. The aim preview traces too, so the tracer's own record of
    /// this does not last through a flight.
    Ball* m_oLandingBall = nullptr;
    Ball* m_oPausedShotBall = nullptr;
    /// A sprite's burst is going to end the turn.
    bool m_bBurstEndQueued = false;
    bool m_bBonusStarted = false;
};
