#pragma once

#include <functional>
#include <vector>

#include "board/BallColor.h"
#include "board/Cell.h"

class Ball;
class BoardProtocol;

/// The searches that the rules make over a board's six-sided neighbourhoods. A search sees the top `rows` rows only,
/// which is how the modes keep their last row out of a match.
class GridSearch {
public:
    /// A cell that a match fill has yet to try.
    class SRemoveCalc {
    public:
        SRemoveCalc(int row, int column, bool firstBubble, bool firstTouch)
            : m_oCell{row, column}, m_bFirstBubble(firstBubble), m_bFirstTouch(firstTouch) {}

        int GetRow() const { return m_oCell.row; }
        int GetCol() const { return m_oCell.column; }
        /// It holds the shot itself.
        bool GetFirstBubble() const { return m_bFirstBubble; }
        /// It was reached straight from the shot.
        bool GetFirstTouchBubble() const { return m_bFirstTouch; }

    private:
        Cell m_oCell;
        bool m_bFirstBubble;
        bool m_bFirstTouch;
    };

    GridSearch(BoardProtocol& board, int rows) : m_oBoard(board), m_nRows(rows) {}
    /// Sees every row of the board.
    explicit GridSearch(BoardProtocol& board);

    /// The six cells around one, on the board or not. No radius but 1 has any, and one below 1 is an error.
    static std::vector<Cell> GetCloseBubblesIndices(Cell centre, int radius = 1);

    /// The ball of a cell; null for a cell that the search does not see.
    Ball* At(Cell cell) const;
    /// Every cell's ball, empty or not, in reading order.
    std::vector<Ball*> AllCells() const;
    /// The bubbles that touch a cell.
    std::vector<Ball*> Neighbours(Cell centre) const;
    /// What a bomb takes: the cell itself, whatever it holds, and the bubbles around it that can burst.
    std::vector<Ball*> Ring(Cell centre, int radius) const;
    /// The number of rows down to the lowest bubble whose colour counts; 0 when there is none.
    int Depth(const std::function<bool(BallColor)>& counts) const;

    /// Spreads out from `start`, nearest cells first, through every cell that `take` accepts.
    static void Flood(Cell start, bool firstBubble, const std::function<bool(const SRemoveCalc&)>& take);
    /// Adds the item's ball to `matched` when it belongs to the group, and answers whether the fill goes on from it.
    bool TakeIfMatching(const SRemoveCalc& item, BallColor color, std::vector<Ball*>& matched) const;
    /// Appends the group of `color` around `start` to `matched`, nearest first and no ball twice. With `firstBubble`
    /// the start is a shot that has just landed: it belongs whatever its colour, and slime next to it does not.
    void FillMatch(Cell start, BallColor color, bool firstBubble, std::vector<Ball*>& matched) const;
    /// Marks a bubble, and all that hang on it, as checked. False when there was nothing new to mark.
    bool FillSupport(Cell start) const;

private:
    BoardProtocol& m_oBoard;
    int m_nRows;
};
