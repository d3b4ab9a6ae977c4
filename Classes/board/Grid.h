#pragma once

#include <set>
#include <vector>

#include "board/Cell.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

// The board's balls, and where they stand under the metrics in SharedMembers.

class Ball;
class PhysicsWorld;

/// Every cell keeps one ball for good; an empty cell is a ball without a colour.
using BallRow = std::vector<engine::RefPtr<Ball>>;
using BallGrid = std::vector<BallRow>;

/// The distance from one row to the next, in ball widths.
constexpr float kRowPitch = 0.85f;

engine::Point CellCentre(Cell cell);

/// Sets StartX and EndX so that the grid stands in the middle of the window. The ball width and the number of columns
/// come first.
void CentreGridInWindow();

/// A row of empty balls at their cells' centres, attached to no board and in no batch yet.
BallRow MakeEmptyRow(PhysicsWorld* world, int row);

/// Any cell of the top `rows` rows.
Cell DrawRandomCell(int rows);
/// Draws such cells until one is not yet taken, and takes it. There must be one.
Cell TakeFreeCell(std::set<Cell>& taken, int rows);
