// The classic board: a new one, the saved one, and saving it.

#include <algorithm>

#include "engine/core/Random.h"
#include "screens/classic/GameType.h"
#include "screens/classic/LevelLayer.h"
#include "shared/SharedMembers.h"

using namespace engine;

// Fills the board from the saved game or with random bubbles, and takes the snapshots that are
// saved. setScene() must have made the cannon, the wooden part and the rules first, and the rules
// may be replaced here if the saved game is refused. Later BallFired() keeps a snapshot of each
// shot's start, and SaveBubbles() stores either that one or the present board, depending on
// whether the turn has settled.
void LevelLayer::CreateAllBubbles() {
    constexpr int kCannonBallsTag = 10221;
    AddCannonBalls(m_oCannon->getPosition(), m_oWoodenPart->getPosition())->setTag(kCannonBallsTag);
    LoadBalls();

    const auto load = [this](Ball& ball, BallColor (*loadSaved)()) {
        // The arcade screen ignores the saved cannon balls; elsewhere a saved None also leads to a
        // fresh colour.
        const BallColor saved = m_bIsArcade ? BallColor::None : loadSaved();
        PaintBall(ball, saved == BallColor::None ? GetNewColor() : saved);
    };
    load(*m_oNextBall, SavedGame::LoadNextBall);
    load(*m_oMyBall, SavedGame::LoadMyBall);

    // Comes after LoadBalls(), which may have swapped m_oMode, and after both cannon balls have
    // their colours.
    m_oMode->AfterBubblesLoaded();
    CreateFallingBalls();
}

void LevelLayer::LoadBalls() {
    while (std::ssize(m_oBubbles) < SharedMembers::getInstance()->GetTotalRows()) {
        AppendRow();
    }

    if (SavedGame::Exists()) {
        if (RestoreBoard()) return;
        // Cleared before GetMode(), or the new rules would take the refused game's score and lives
        // again.
        SavedGame::Reset();
        // The rules had taken their score and lives from that game.
        m_oMode = GetMode();
    }
    FillNewBoard();
}

void LevelLayer::FillNewBoard() {
    SharedMembers& shared = *SharedMembers::getInstance();
    // Empty rows are painted too, because a refused saved game may have left bubbles in them. With
    // 9 initial rows, rows 0 to 8 get colours and the rest None.
    for (Ball* ball : GridSearch(*this).AllCells()) {
        PaintBall(*ball, ball->GetRow() < shared.GetInitRows() ? RandomFillColor() : BallColor::None);
    }
    shared.SetStoneNum(0);
    if (CurrentGameType() == GameType::Stones) ScatterStones();
}

// Draws random cells until enough have turned. An 18 by 11 board gives 198 * 0.07 = 13.86, so 13
// stones, if that many bubbles can turn.
void LevelLayer::ScatterStones() {
    constexpr double kShareOfCells = 0.07;
    SharedMembers& shared = *SharedMembers::getInstance();
    const int columns = shared.GetTotalColumns();
    const int rows = shared.GetInitRows() + 1;
    const auto canTurn = [](const Ball* ball) {
        return ball && ball->IsTaken() && ball->GetColor() != BallColor::Stone;
    };

    // No more than there are bubbles to turn, or the drawing would never end.
    const auto wanted = static_cast<int>(std::ssize(m_oBubbles) * columns * kShareOfCells);
    // Counted over the same rows and with the same test as the drawing below. A turned bubble
    // fails the test from then on, so each stone uses up one of these.
    const auto available = static_cast<int>(std::ranges::count_if(GridSearch(*this, rows).AllCells(), canTurn));
    shared.SetStoneNum(std::min(wanted, available));

    for (int placed = 0; placed < shared.GetStoneNum();) {
        // Drawn in a statement of its own, so the column comes before the row in whatever order a
        // compiler evaluates arguments.
        const int column = randomBelow(columns);
        Ball* ball = GetBubbleAtIndex(randomBelow(rows), column);
        if (!canTurn(ball)) continue;
        PaintBall(*ball, BallColor::Stone);
        ++placed;
    }
}

bool LevelLayer::RestoreBoard() {
    for (Ball* ball : GridSearch(*this).AllCells()) {
        PaintBall(*ball, SavedGame::LoadCell(ball->GetRow(), ball->GetCol()));
    }
    // Counted on the painted board, since SavedGame has no field for it.
    SharedMembers::getInstance()->SetStoneNum(GetTotalBubbles(BallColor::Stone));
    return m_oMode->RemainingColors() > 0 && !m_oMode->HasReachedBottom();
}

void LevelLayer::BallFired() {
    m_oGameBeforeShot = TakeSnapshot();
}

void LevelLayer::SaveBubbles() {
    // Past this point a shot still being played out is saved as it stood before it was fired, so
    // the stored board is never one caught halfway through a turn.
    if (!m_bGameRunning) return;
    (m_oMode->IsTurnSettled() ? TakeSnapshot() : m_oGameBeforeShot).Store();
}

SavedGame LevelLayer::TakeSnapshot() const {
    SavedGame game{.cells = {},
                   .myBall = m_oMyBall->GetColor(),
                   .nextBall = m_oNextBall->GetColor(),
                   .score = m_oMode->GetScore(),
                   .lives = m_oMode->GetCurrentLifeLevel(),
                   .maxLives = m_oMode->GetMaxLifeLevel()};
    for (const BallRow& row : m_oBubbles) {
        std::vector<BallColor>& colors = game.cells.emplace_back();
        // Empty cells are stored as well, so a colour's place in its row stays its column.
        for (const Ball* ball : row) {
            colors.push_back(ball->GetColor());
        }
    }
    return game;
}
