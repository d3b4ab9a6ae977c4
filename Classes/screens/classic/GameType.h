#pragma once

#include "board/BallColor.h"

/// The variants of the classic game. Only the import of the earlier game's settings selects any but the first.
enum class GameType {
    Plain = 1,
    /// A new board has stones as a seventh colour.
    SevenColors = 2,
    /// A fixed number of stones is scattered over a new board.
    Stones = 3,
};

/// The stored type. A number that names none of them, as an import may have stored, is the plain game.
GameType CurrentGameType();

/// The harder variants pay more for the same burst.
int ScoreMultiplier();

/// A colour for a cell of a new board.
BallColor RandomFillColor();
