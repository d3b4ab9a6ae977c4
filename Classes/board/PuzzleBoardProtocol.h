#pragma once

#include "board/BoardProtocol.h"

/// The registry of a puzzle board, which may hold more rows than fit on the screen.
class PuzzleBoardProtocol : public BoardProtocol {
public:
    Ball* GetBubbleAtIndex(int row, int column) override { return FindInGrid(row, column); }
};
