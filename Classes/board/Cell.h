#pragma once

#include <compare>

/// A place on the board. Rows count down from the top, and odd rows stand half a ball to the right.
struct Cell {
    int row = 0;
    int column = 0;

    constexpr bool IsOnOddRow() const { return row % 2 != 0; }
    constexpr auto operator<=>(const Cell&) const = default;
};
