#pragma once

/// The largest board that the classic screen lays out, on a large screen. No saved classic game has a cell outside it.
namespace ClassicBoard {

constexpr int kMaxRows = 22;
constexpr int kMaxColumns = 14;

constexpr bool Holds(int row, int column) {
    return row >= 0 && row < kMaxRows && column >= 0 && column < kMaxColumns;
}

}  // namespace ClassicBoard
