/*
 * Turns cells into window positions and fills rows with empty balls, all from the metrics in
 * SharedMembers. CentreGridInWindow must run before rows are made, because CellCentre builds on
 * StartX and each ball gets its position when it is constructed.
 */
#include "board/Grid.h"

#include "board/Ball.h"
#include "engine/core/Random.h"
#include "shared/SharedConstants.h"
#include "shared/SharedMembers.h"

using namespace engine;

Point CellCentre(Cell cell) {
    const SharedMembers& metrics = *SharedMembers::getInstance();
    const float width = metrics.GetBallWidth();
    const float x = metrics.GetStartX() + cell.column * width + (cell.IsOnOddRow() ? width / 2 : 0);
    // With balls 40 wide and StartX at 20, row 1, column 2 lies at x = 20 + 80 + 20 = 120, and 34
    // below the top row.
    return {x, static_cast<float>(metrics.GetTopHeight() - kRowPitch * width * cell.row)};
}

void CentreGridInWindow() {
    SharedMembers& metrics = *SharedMembers::getInstance();
    const float width = metrics.GetBallWidth();
    const float windowWidth = SharedConstants::getInstance()->GetModifiedWinSize().width;
    // The extra half ball is the odd rows' shift. A window 320 wide with 10 columns of 30 leaves
    // margins of 2.5, so StartX is 17.5 and EndX 302.5.
    const float margin = (windowWidth - width * (metrics.GetTotalColumns() + 0.5f)) / 2;
    metrics.SetStartX(margin + width / 2);
    metrics.SetEndX(windowWidth - margin - width / 2);
}

BallRow MakeEmptyRow(PhysicsWorld* world, int row) {
    const SharedMembers& metrics = *SharedMembers::getInstance();
    const float width = metrics.GetBallWidth();
    BallRow balls;
    for (int column = 0; column < metrics.GetTotalColumns(); ++column) {
        const Point centre = CellCentre({row, column});
        balls.push_back(make<Ball>(world, centre.x, centre.y, width, width, BallColor::None, column, row));
    }
    return balls;
}

Cell DrawRandomCell(int rows) {
    return {engine::randomBelow(rows), engine::randomBelow(SharedMembers::getInstance()->GetTotalColumns())};
}

Cell TakeFreeCell(std::set<Cell>& taken, int rows) {
    // A failed insert means the cell was taken, so another is drawn; with every cell taken this
    // would never end.
    while (true) {
        const Cell cell = DrawRandomCell(rows);
        if (taken.insert(cell).second) return cell;
    }
}
