// The end of a puzzle turn: the tests for a win and a loss, and the scrolling of the field.

#include <algorithm>

#include "board/BallRopeManager.h"
#include "levels/LevelInitializer.h"
#include "rules/PuzzleBubblesMode.h"
#include "shared/SharedMembers.h"

using namespace engine;

void PuzzleBubblesMode::OnBallPathAnimationFinishedDelayed() {
    CheckWin(true);
    ScrollOrReload();
}

/// A scroll starts the next turn itself, when it ends.
void PuzzleBubblesMode::ScrollOrReload() {
    if (!RowsDownCheck()) NewTurn();
}

// Winning and losing

FieldDepth PuzzleBubblesMode::CheckIfLowInitRows() {
    FieldDepth depth = MeasureField();
    const BallRopeManager* ropes = m_oDelegate->GetRopeManager();
    if (!ropes) return depth;

    for (const Ball* ball : WholeGrid().AllCells()) {
        if (!ball->IsTaken()) continue;
        for (const BallRope* rope : ropes->GetRopesForBall(ball)) {
            if (!rope || rope->GetIsTense() != BallRope::kHanging) continue;
            depth.reach = std::max(depth.reach, ball->GetRow() + 1 + rope->GetLength());
        }
    }
    return depth;
}

bool PuzzleBubblesMode::CheckWin(bool announce) {
    if (m_bIfClose) return false;

    const Outcome outcome = CheckWinLocal();
    if (!announce) return outcome == Outcome::Won;

    if (outcome == Outcome::Won) {
        m_bIfClose = true;
        m_bIfTouched = true;
        OnWin(WinStep::BonusShots);
    } else if (outcome == Outcome::ReachedBottom) {
        m_oDelegate->OnGameEnd(false, EOnGameEndReason::ReachedBottom);
    } else if (IsOutOfMoves()) {
        m_oDelegate->OnGameEnd(false, EOnGameEndReason::OutOfMoves);
    }
    return outcome == Outcome::Won;
}

PuzzleBubblesMode::Outcome PuzzleBubblesMode::CheckWinLocal() {
    const SharedMembers& shared = *SharedMembers::getInstance();
    const FieldDepth depth = CheckIfLowInitRows();
    if (depth.reach - shared.GetInitRows() - shared.GetVisibleRows() >= shared.GetTotalRows() - 1) {
        return Outcome::ReachedBottom;
    }
    return IsGoalMet(depth) ? Outcome::Won : Outcome::PlayOn;
}

bool PuzzleBubblesMode::IsGoalMet(FieldDepth depth) {
    constexpr int kTooFewColorsToPlay = 2;
    switch (m_oLevel->GetLevelGoal()) {
        case LevelGoal::ReachScore:
            return RemainingColors() <= kTooFewColorsToPlay ||
                   (m_nScore >= m_oLevel->GetReachScore() && IsOutOfMoves());
        case LevelGoal::ClearBubbles:
            return depth.low == 0;
        case LevelGoal::ClearIce:
            return m_oDelegate->GetAllIce().empty();
        case LevelGoal::ClearColor: {
            // This goal takes the two balls of the cannon to be among those that the board counts.
            const BallColor color = m_oLevel->GetClearColor();
            const int inCannon =
                (m_oDelegate->GetMyBall()->GetColor() == color) + (m_oDelegate->GetNextBall()->GetColor() == color);
            return m_oDelegate->GetTotalBubbles(color) <= inCannon;
        }
    }
    return false;
}

bool PuzzleBubblesMode::IsOutOfMoves() const {
    return m_oLevel->GetLevelMachanism() == LevelMachnism::Moves && m_nCurrentMoves <= 0;
}

// Scrolling

/// Keeps the field's lowest bubbles on one line of the screen, until its top row is in view. True when a scroll has
/// started, even one of no rows.
bool PuzzleBubblesMode::RowsDownCheck() {
    SharedMembers& shared = *SharedMembers::getInstance();
    const int rowsAboveLine = shared.GetInitRows();
    const int reach = CheckIfLowInitRows().reach;
    if (reach == rowsAboveLine) return false;

    const int wanted = std::max(reach, shared.GetVisibleRows());
    MoveRowDown(rowsAboveLine - wanted);
    if (wanted > rowsAboveLine) m_oDelegate->AllocNewRows(wanted - rowsAboveLine);
    shared.SetInitRows(wanted);
    return true;
}

/// Scrolls up for a negative number of rows. The balls keep their places on the screen, for the tracer; their sprites
/// move with the batch.
void PuzzleBubblesMode::MoveRowDown(int rows) {
    SharedMembers& shared = *SharedMembers::getInstance();
    const float distance = kRowPitch * shared.GetBallWidth() * static_cast<float>(rows);
    const float seconds = RowMoveSeconds() * static_cast<float>(std::abs(rows));
    for (Ball* ball : WholeGrid().AllCells()) {
        ball->SetPosition(ball->GetPosition() - Point(0, distance));
    }
    m_oDelegate->MoveBubblesBatch(seconds, -distance, Guarded([this] { OnMoveDownEnded(); }));
    shared.SetTopHeight(shared.GetTopHeight() - distance);
    m_oDelegate->MoveUpperBeam(seconds);
}

void PuzzleBubblesMode::OnMoveDownEnded() {
    if (!m_bIfClose) NewTurn();
}
