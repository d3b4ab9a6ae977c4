// Putting a level on a board. A seed replays a game only as long as the draws here keep their order.
#include <algorithm>
#include <cmath>
#include <set>

#include "board/Ball.h"
#include "board/BoardProtocol.h"
#include "board/DollsBubbleManager.h"
#include "engine/core/Random.h"
#include "levels/RandomLevelInitializer.h"
#include "shared/SharedMembers.h"

namespace {

int TotalColumns() {
    return SharedMembers::getInstance()->GetTotalColumns();
}

void Paint(Ball& ball, BallColor color) {
    ball.SetColor(color);
    ball.SetSecondaryColor(BallColor::None);
}

}  // namespace

// The order is part of the result: fixed cells overwrite the random fill, second colours go on
// what is then left, and sprites are refreshed once the colours are settled. FillAtRandom draws
// for the fixed cells too; skipping them there would shift the later draws of a seeded game.
void RandomLevelInitializer::SetLevel(BoardProtocol* board) {
    LevelInitializer::SetLevel(board);
    if (!m_vecPalette.empty()) FillAtRandom(*board);
    PlaceFixedCells(*board);
    // AddSecondColors draws until the colour differs from the ball's own, which a palette of one
    // colour might never give.
    if (m_vecPalette.size() > 1) AddSecondColors(*board);
    ForEachBall(*board, SharedMembers::getInstance()->GetRows(), [](Ball& ball) { ball.updateSprite(); });
    PlaceDolls(*board);
}

// The counter runs on from call to call, so a new batch takes up the pattern where the last one
// stopped. With 10 init rows and a counter that goes from 0 to 3, cells of rows 7, 8 and 9 land in
// rows 0, 1 and 2, while row 0 gives 3 and is left out.
void RandomLevelInitializer::SetNewRows(int rows, BoardProtocol* board) {
    SetRowsDownCounter(GetRowsDownCounter() + rows);

    const int patternRows = GetInitRows();
    for (int block = 0; block <= rows; block += patternRows) {
        for (const auto& [color, cells] : m_mapFixedCells) {
            if (color == BallColor::Avatar) continue;
            for (Cell cell : cells) {
                const int row = (GetRowsDownCounter() + cell.row) % patternRows + block;
                // A colour that has died out on the board is not brought back by the pattern.
                if (row >= rows || board->GetTotalBubbles(color) <= 0) continue;
                Ball* ball = board->GetBubbleAtIndex(row, cell.column);
                ball->setNone();
                ball->SetColor(color);
            }
        }
    }
}

BallColor RandomLevelInitializer::DrawColor() const {
    return m_vecPalette[engine::randomBelow(static_cast<int>(m_vecPalette.size()))];
}

void RandomLevelInitializer::FillAtRandom(BoardProtocol& board) const {
    ForEachBall(board, GetInitRows(), [this](Ball& ball) { Paint(ball, DrawColor()); });
}

void RandomLevelInitializer::PlaceFixedCells(BoardProtocol& board) const {
    for (const auto& [color, cells] : m_mapFixedCells) {
        for (Cell cell : cells) {
            Paint(*board.GetBubbleAt(cell), color);
        }
    }
}

void RandomLevelInitializer::AddSecondColors(BoardProtocol& board) const {
    std::set<Cell> taken;
    for (const auto& [color, cells] : m_mapFixedCells) {
        // Fixed cells count as taken, so no second colour lands on them.
        taken.insert(cells.begin(), cells.end());
    }

    const int randomCells = GetInitRows() * TotalColumns() - CountFixedCells();
    // Multiplying first keeps a whole share whole. The other way it can come out a hair above, and round up.
    const float share = static_cast<float>(randomCells) * static_cast<float>(GetDoublePercent()) / 100;
    // 85 random cells at 10 percent give 8.5, so 9 are chosen. The cap leaves a free cell for each
    // draw, even with a share above 100 percent.
    const int count = std::min(static_cast<int>(std::ceil(share)), randomCells);

    for (int i = 0; i < count; ++i) {
        Ball* ball = board.GetBubbleAt(TakeFreeCell(taken, GetInitRows()));
        BallColor second = DrawColor();
        while (second == ball->GetColor()) {
            second = DrawColor();
        }
        ball->SetSecondaryColor(second);
    }
}

void RandomLevelInitializer::PlaceDolls(BoardProtocol& board) const {
    DollsBubbleManager* dolls = board.GetDollsBubbleManager();
    if (!dolls) return;
    dolls->clear();
    for (const auto& [shieldLevel, cell] : m_vecShieldCells) {
        dolls->addDollbuble(board.GetBubbleAt(cell));
    }
}
