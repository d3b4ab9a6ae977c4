// What misses cost in the classic game: lives, then new rows, and in the end the game.

#include <algorithm>

#include "engine/action/Actions.h"
#include "rules/BallEffects.h"
#include "rules/BaseBubblesMode.h"
#include "shared/SharedMembers.h"

using namespace engine;

// Lives

void BaseBubblesMode::InitLifes() {
    m_nMaxLifeLevel = kFullLives;
    m_nCurrentLifeLevel = kFullLives;
    m_oDelegate->DrawLife(m_nMaxLifeLevel, m_nCurrentLifeLevel);
}

void BaseBubblesMode::OnBallPathAnimationFinishedDelayed() {
    const bool dropsRows = ShouldRowDown() && --m_nCurrentLifeLevel < 0;
    if (dropsRows) SetLevelLife();
    m_oDelegate->DrawLife(m_nMaxLifeLevel, m_nCurrentLifeLevel);

    if (dropsRows) {
        // A row more for every colour that has left the board.
        MoveRowDown(ShouldOneRowDown() ? 1 : m_nMaxColors + 1 - RemainingColors());
    } else {
        NewTurn();
        CheckWin(true);
    }
}

/// Refills the lives: to 5, 3 and 1 in turn.
void BaseBubblesMode::SetLevelLife() {
    if (m_nMaxLifeLevel <= 1) {
        m_nMaxLifeLevel = kFullLives;
    } else if (m_nMaxLifeLevel % 2 != 0) {
        m_nMaxLifeLevel -= 2;
    }
    m_nCurrentLifeLevel = m_nMaxLifeLevel;
}

// The row drop

/// The balls stay in their cells: each takes over the bubble from `rows` rows above, and its sprite slides down from
/// there.
void BaseBubblesMode::MoveRowDown(int rows) {
    const GridSearch grid = WholeGrid();
    const std::vector<Ball*> balls = grid.AllCells();
    for (auto it = balls.rbegin(); it != balls.rend(); ++it) {
        Ball& ball = **it;
        const Cell cell = ball.GetCell();
        if (Ball* above = grid.At({cell.row - rows, cell.column})) ShiftCell(*above, ball);
        ball.GetSprite()->stopAllActionsByTag(Ball::kRecoilActionTag);
        ball.GetSprite()->runAction(SlideIntoCell(cell, rows));
    }
    // Started last, so that every sprite has arrived by the time that the drop ends.
    grid.At({0, 0})->GetSprite()->runAction(PaceRowDrop(rows));
    SetNewRows(rows);
}

void BaseBubblesMode::ShiftCell(Ball& from, Ball& to) {
    to.copyVisualFrom(&from, true);
    m_oDelegate->movedBubbles(&to);
    if (to.GetIceLevel() > 0) from.SetIceLevel(0);
    if (to.GetIsBomb()) from.SetIsBomb(false);
    if (to.GetIsSlime()) from.SetIsSlime(false);
    if (to.GetSpreadingType() != 0) from.SetSpreadingType(0);
}

/// The zigzag down a column, a row at a time. A new row waits in the top row until its turn comes.
ActionPtr BaseBubblesMode::SlideIntoCell(Cell cell, int rows) const {
    const auto positionOf = [&](int row) { return m_oDelegate->GetBubbleAtIndex(row, cell.column)->GetPosition(); };
    const int firstRow = std::max(cell.row - rows, 0);
    const int stepsToWait = rows - (cell.row - firstRow);

    std::vector<ActionPtr> steps{place(positionOf(firstRow)),
                                 delay(RowMoveSeconds() * static_cast<float>(stepsToWait))};
    for (int row = firstRow + 1; row <= cell.row; ++row) {
        steps.push_back(moveTo(RowMoveSeconds(), positionOf(row)));
    }
    return sequence(std::move(steps));
}

/// Shows the new rows, the lowest first, each when the row below it is halfway out of its place. Then ends the drop.
ActionPtr BaseBubblesMode::PaceRowDrop(int rows) {
    const float halfStep = RowMoveSeconds() / 2;
    std::vector<ActionPtr> steps;
    for (int row = rows - 1; row >= 0; --row) {
        steps.insert(steps.end(), {delay(halfStep), Call([this, row] { OnMoveDownApear(row); }), delay(halfStep)});
    }
    steps.push_back(Call([this] { OnMoveDownEnded(); }));
    return sequence(std::move(steps));
}

void BaseBubblesMode::SetNewRows(int rows) {
    for (Ball* ball : GridSearch(m_oBoard, rows).AllCells()) {
        ball->SetColor(m_oDelegate->GetNewColor());
        ball->SetSecondaryColor(BallColor::None);
        ball->SetUID(Ball::GenerateUID());
        ball->GetSprite()->setSpriteFrame(Ball::GetAnimationAtlas(BallColor::None));
        ball->GetSpriteHalf()->setSpriteFrame(Ball::GetAnimationAtlas(BallColor::None));
    }
}

void BaseBubblesMode::OnMoveDownEnded() {
    RemoveAdditional();
    NewTurn();
}

// The end of the game

FieldDepth BaseBubblesMode::CheckIfLowInitRows() {
    const int depth = WholeGrid().Depth([](BallColor color) { return color != BallColor::Stone; });
    return {depth, depth};
}

bool BaseBubblesMode::HasReachedBottom() {
    return CheckIfLowInitRows().reach >= RowsInPlay() - 1 || !CanShotLand();
}

/// The cannon turns in whole degrees, so these are all the shots that there are.
bool BaseBubblesMode::CanShotLand() const {
    const Point cannon = m_oDelegate->GetMyBall()->GetPosition();
    for (int tilt = -kMostTilt; tilt <= kMostTilt; ++tilt) {
        const std::optional<Cell> landing = m_oAlgorithm.Trace(m_oDelegate, tilt, cannon, [](Point) {});
        if (landing && !m_oDelegate->GetBubbleAt(*landing)->IsTaken()) return true;
    }
    return false;
}

bool BaseBubblesMode::CheckWin(bool announce) {
    m_oDelegate->DrawLife(m_nMaxLifeLevel, m_nCurrentLifeLevel);
    const bool won = CheckIfLowInitRows().low == 0;
    if (announce && (won || HasReachedBottom())) {
        m_oDelegate->OnGameEnd(won, won ? EOnGameEndReason::Won : EOnGameEndReason::ReachedBottom);
        m_bIfClose = true;
    }
    return won;
}
