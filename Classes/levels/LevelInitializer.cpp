/*
 * Supplies the default layout of a level, an empty field, and the walk over the board's cells that
 * it uses.
 */
#include "levels/LevelInitializer.h"

#include "board/Ball.h"
#include "board/BoardProtocol.h"
#include "shared/SharedMembers.h"

void LevelInitializer::SetLevel(BoardProtocol* board) {
    SetArrayToZeros(board);
}

void LevelInitializer::SetArrayToZeros(BoardProtocol* board) {
    // The count is `GetRows`, not the level's own `m_nInitRows`, so the emptying does not depend
    // on how many rows the level starts with.
    ForEachBall(*board, SharedMembers::getInstance()->GetRows(), [](Ball& ball) {
        ball.SetColor(BallColor::None);
        ball.SetSecondaryColor(BallColor::None);
        ball.SetIsSlime(false);
        ball.SetIsBomb(false);
        ball.SetSpreadingType(0);
    });
}

void LevelInitializer::ForEachBall(BoardProtocol& board, int rows, const std::function<void(Ball&)>& visit) {
    const int columns = SharedMembers::getInstance()->GetTotalColumns();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The result is dereferenced, so `rows` must stay within the rows for which the board
            // has balls.
            visit(*board.GetBubbleAtIndex(row, column));
        }
    }
}
