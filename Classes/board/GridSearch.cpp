/*
 * Finds groups of matching bubbles, the bubbles that hang together, and the surroundings of a
 * cell. Every ball is looked up through At, which applies the row limit. Matching spreads
 * breadth-first through a queue, whereas support recurses, and both leave marks on the balls that
 * outlast the search.
 */
#include "board/GridSearch.h"

#include <algorithm>
#include <array>
#include <queue>

#include "board/Ball.h"
#include "board/BoardProtocol.h"
#include "engine/core/Log.h"
#include "shared/SharedMembers.h"

namespace {

/// A cell's neighbours in the order that the fills try them, which is the order that a group pops and scores in.
std::array<Cell, 6> FillOrder(Cell cell) {
    const auto [row, column] = cell;
    // Odd rows stand to the right, so (3, 4) touches columns 4 and 5 in the rows next to it, while
    // (2, 4) touches 3 and 4.
    const int diagonal = cell.IsOnOddRow() ? column + 1 : column - 1;
    return {{{row - 1, column},
             {row - 1, diagonal},
             {row + 1, column},
             {row + 1, diagonal},
             {row, column - 1},
             {row, column + 1}}};
}

}  // namespace

GridSearch::GridSearch(BoardProtocol& board) : GridSearch(board, static_cast<int>(board.GetBubbles().size())) {}

std::vector<Cell> GridSearch::GetCloseBubblesIndices(Cell centre, int radius) {
    engine::verify(radius > 0, "Not Supported");
    // A larger radius gives no cells, which leaves Ring with the centre ball alone.
    if (radius != 1) return {};

    const auto [row, column] = centre;
    const int left = centre.IsOnOddRow() ? column : column - 1;
    return {{row, column - 1},   {row, column + 1}, {row - 1, left},
            {row - 1, left + 1}, {row + 1, left},   {row + 1, left + 1}};
}

Ball* GridSearch::At(Cell cell) const {
    return cell.row < m_nRows ? m_oBoard.GetBubbleAt(cell) : nullptr;
}

std::vector<Ball*> GridSearch::AllCells() const {
    const int columns = SharedMembers::getInstance()->GetTotalColumns();
    std::vector<Ball*> balls;
    for (int row = 0; row < m_nRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (Ball* ball = At({row, column})) balls.push_back(ball);
        }
    }
    return balls;
}

std::vector<Ball*> GridSearch::Neighbours(Cell centre) const {
    std::vector<Ball*> bubbles;
    for (const Cell cell : GetCloseBubblesIndices(centre)) {
        if (Ball* ball = At(cell); ball && ball->IsTaken()) bubbles.push_back(ball);
    }
    return bubbles;
}

std::vector<Ball*> GridSearch::Ring(Cell centre, int radius) const {
    std::vector<Ball*> balls;
    if (Ball* ball = At(centre)) balls.push_back(ball);
    for (const Cell cell : GetCloseBubblesIndices(centre, radius)) {
        if (Ball* ball = At(cell); ball && CanMatch(ball->GetColor())) balls.push_back(ball);
    }
    return balls;
}

int GridSearch::Depth(const std::function<bool(BallColor)>& counts) const {
    int depth = 0;
    for (const Ball* ball : AllCells()) {
        // The balls come row by row from the top, so the last one that counts is the lowest; in
        // row 4 it gives a depth of 5.
        if (ball->IsTaken() && counts(ball->GetColor())) depth = ball->GetRow() + 1;
    }
    return depth;
}

void GridSearch::Flood(Cell start, bool firstBubble, const std::function<bool(const SRemoveCalc&)>& take) {
    std::queue<SRemoveCalc> pending;
    for (pending.emplace(start.row, start.column, firstBubble, false); !pending.empty(); pending.pop()) {
        const SRemoveCalc item = pending.front();
        // A cell can be queued by several neighbours, and by those it queued itself, so the flood
        // ends only if `take` comes to refuse repeats.
        if (!take(item)) continue;
        for (const Cell cell : FillOrder({item.GetRow(), item.GetCol()})) {
            pending.emplace(cell.row, cell.column, false, item.GetFirstBubble());
        }
    }
}

bool GridSearch::TakeIfMatching(const SRemoveCalc& item, BallColor color, std::vector<Ball*>& matched) const {
    Ball* ball = At({item.GetRow(), item.GetCol()});
    if (!ball || !CanMatch(ball->GetColor())) return false;
    // Slime refused here is not recorded, so it can still join when another bubble of the group
    // reaches it.
    if (ball->GetIsSlime() && item.GetFirstTouchBubble()) return false;
    if (!item.GetFirstBubble() && ball->GetColor() != color && ball->GetSecondaryColor() != color) return false;
    // A ball already matched ends its branch, except for the shot itself. A second fill with
    // another colour can thus spread from the same landing ball without listing it twice.
    if (std::ranges::find(matched, ball) != matched.end()) return item.GetFirstBubble();

    matched.push_back(ball);
    ball->SetToRemove(true);
    return true;
}

void GridSearch::FillMatch(Cell start, BallColor color, bool firstBubble, std::vector<Ball*>& matched) const {
    Flood(start, firstBubble, [&](const SRemoveCalc& item) { return TakeIfMatching(item, color, matched); });
}

bool GridSearch::FillSupport(Cell start) const {
    Ball* ball = At(start);
    if (!ball || !ball->IsTaken() || ball->GetIfChecked()) return false;

    // Marking comes before the recursion, or two neighbours would call each other forever. The
    // marks must be cleared before support is searched afresh, since a checked ball stops the
    // fill.
    ball->SetIfChecked(true);
    for (const Cell cell : FillOrder(start)) {
        FillSupport(cell);
    }
    return true;
}
