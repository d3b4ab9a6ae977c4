/*
 * Checks the two tracers that follow a shot from the cannon to the cell where it comes to rest. A
 * trace advances in steps of six points, calls back at the end of each straight stretch, and
 * returns the landing cell or nothing if the shot is lost. The tests record those ends in m_path
 * and compare them with walls, rows and bubbles. Angles are in degrees, with 0 straight up and
 * positive ones to the right.
 */
#include "board/BubblesAlgorithm.h"
#include "board/PuzzleBubblesAlgorithm.h"
#include "tests/board/AllocationCounter.h"
#include "tests/board/BoardTest.h"

using namespace engine;

namespace {

class ShotTracerTest : public BoardTest {
protected:
    // No real flight has nearly this many segments.
    static constexpr std::size_t kEndlessFlight = 100;
    static constexpr Point kCannon{360, 189.04f};

    std::optional<Cell> ShootPuzzle(double angle, Point start = kCannon, bool bounceTop = true) {
        m_path.clear();
        return m_puzzle.Trace(&m_board, angle, start, bounceTop, [this](Point end) { Record(end); });
    }

    std::optional<Cell> ShootClassic(double angle, Point start = kCannon) {
        m_path.clear();
        return m_classic.Trace(&m_board, angle, start, [this](Point end) { Record(end); });
    }

    void Record(Point end) {
        // Throwing gets out of a trace that would otherwise loop for ever, and so turns a hang
        // into a failed test.
        if (m_path.size() == kEndlessFlight) throw std::runtime_error("the shot never ends");
        m_path.push_back(end);
    }

    /// The start of a shot that rises straight past a cell, so many ball widths to its right.
    static Point Below(Cell cell, float offset = 0) { return {CellCentre(cell).x + offset * kWidth, kCannon.y}; }

    /// Pushes the top of the board off the screen, as on a tall level.
    void StartRowsAboveScreen(int rows) {
        m_metrics.SetInitRows(20);
        m_metrics.SetTopHeight(m_metrics.GetTopHeight() + rows * kRowPitch * kWidth);
        BuildGrid(kRows + rows);
    }

    PuzzleBubblesAlgorithm m_puzzle;
    BubblesAlgorithm m_classic;
    std::vector<Point> m_path;
};

TEST_F(ShotTracerTest, AStepIsSixPointsAlongTheDominantAxis) {
    // The larger component is 6 and the other follows from the angle: at 30 degrees dx is 6 * tan
    // 30 = 3.464, at 60 it is dy that shrinks to 3.464. Upward steps have a negative dy.
    const std::array<double, 3> cases[] = {{0, 0, -6},  {30, 3.464, -6}, {-30, -3.464, -6},
                                           {45, 6, -6}, {60, 6, -3.464}, {-60, -6, -3.464}};
    for (const auto& [angle, dx, dy] : cases) {
        m_puzzle.CreateDeltas(angle, kCannon);
        EXPECT_NEAR(m_metrics.GetDeltaX(), dx, 0.001) << angle;
        EXPECT_NEAR(m_metrics.GetDeltaY(), dy, 0.001) << angle;
    }
}

TEST_F(ShotTracerTest, AFreeShotLandsInTheTopRow) {
    EXPECT_EQ(ShootPuzzle(0, Below({0, 3})), (Cell{0, 3}));
    ASSERT_EQ(m_path.size(), 1u);
    EXPECT_THAT(m_path[0], IsNear(CellCentre({0, 3})));
    EXPECT_EQ(m_metrics.GetLastCoordinates(), CellCentre({0, 3}));
    // The point holds the row in x and the column in y.
    EXPECT_EQ(m_metrics.GetLastIntCoordinates(), Point(0, 3));
}

TEST_F(ShotTracerTest, AShotStopsUnderABubbleOrBesideOneOnItsLeftButPassesOneOnItsRight) {
    Put({6, 5});
    // Rows are staggered, so cells 4 and 5 of row 7 both lie under this bubble, and the side on
    // which the shot rises decides between them.
    EXPECT_EQ(ShootPuzzle(0, Below({6, 5}, 0.2f)), (Cell{7, 5}));
    EXPECT_EQ(ShootPuzzle(0, Below({6, 5}, -0.2f)), (Cell{7, 4})) << "steps back out of the taken cell";
    // A bubble on the left stops a shot 0.65 ball widths away but not one 0.75 away. On the right,
    // 0.65 is already enough to pass.
    EXPECT_EQ(ShootPuzzle(0, Below({6, 5}, 0.65f)), (Cell{6, 6}));
    EXPECT_EQ(ShootPuzzle(0, Below({6, 5}, 0.75f)), (Cell{0, 6}));
    EXPECT_EQ(ShootPuzzle(0, Below({6, 5}, -0.65f)), (Cell{0, 4}));
}

TEST_F(ShotTracerTest, TheClassicWallsStandFurtherOut) {
    for (const int side : {1, -1}) {
        const float edge = side > 0 ? m_metrics.GetEndX() : m_metrics.GetStartX();
        ShootPuzzle(side * 60);
        // The turn comes a sixth of a ball past the edge, or a third for the classic tracer, plus
        // up to one step of 6. The 3 on either side of the middle covers that step.
        EXPECT_NEAR(side * (m_path[0].x - edge), kWidth / 6 + 3, 3);
        EXPECT_LT(side * m_path[1].x, side * kCannon.x) << "crosses to the other wall";
        ShootClassic(side * 60);
        EXPECT_NEAR(side * (m_path[0].x - edge), kWidth / 3 + 3, 3);
    }
}

TEST_F(ShotTracerTest, OnlyTheClassicTracerMeetsABubbleWhereItsSpriteIs) {
    // The shots rise 0.8 widths from the cell's centre but 0.6 from the moved sprite, which is
    // within reach for the tracer that looks at sprites.
    Put({6, 5})->GetSprite()->setPosition(CellCentre({6, 5}) + Point(0.2f * kWidth, 0));
    EXPECT_EQ(ShootClassic(0, Below({6, 5}, 0.8f)), (Cell{6, 6}));
    EXPECT_EQ(ShootPuzzle(0, Below({6, 5}, 0.8f)), (Cell{0, 6}));
}

TEST_F(ShotTracerTest, EveryAngleLandsInAFreeCellNextToTheField) {
    constexpr int kFilledRows = 7;
    for (int row = 0; row < kFilledRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Put({row, column});
        }
    }
    for (double angle = -76; angle <= 76; angle += 0.5) {
        EXPECT_EQ(ShootPuzzle(angle).value().row, kFilledRows) << angle;
        // Stretches the sweep from 76 to 87 degrees for the classic tracer. A lost shot would make
        // value() throw.
        EXPECT_EQ(ShootClassic(angle * 87 / 76).value().row, kFilledRows) << angle;
    }
}

TEST_F(ShotTracerTest, AShotBouncesOffTheTopOfTheScreenOnceAndIsLostOnItsWayDown) {
    StartRowsAboveScreen(8);
    // Some of these shots cross a wall and the top in one step.
    for (double angle = -76; angle <= 76; angle += 0.125) {
        ASSERT_EQ(ShootPuzzle(angle), std::nullopt) << angle;
        const auto turnsAtTop = std::ranges::count_if(m_path, [](Point end) { return end.y + kWidth / 2 >= 1280; });
        // A step that crosses a wall and the top together records two ends near the top, so one
        // bounce can count as two.
        EXPECT_THAT(turnsAtTop, testing::AllOf(testing::Ge(1), testing::Le(2))) << angle;
    }
    // Without the bounce the shot flies on through the rows above the screen up to row 0.
    EXPECT_EQ(ShootPuzzle(0, kCannon, false).value().row, 0);
}

TEST_F(ShotTracerTest, BelowTheGridAPuzzleShotIsLostAndAClassicOneFliesOn) {
    // The metrics still speak of 20 rows, so the shot starts below the last row that exists.
    BuildGrid(10);
    EXPECT_EQ(ShootPuzzle(0, Below({0, 3})), std::nullopt);
    EXPECT_EQ(ShootClassic(0, Below({0, 3})), (Cell{0, 3}));
    BuildGrid(0);
    EXPECT_EQ(ShootClassic(30), std::nullopt);
}

TEST_F(ShotTracerTest, AShotThatStartsInTheBottomBandStaysInItsCellTakenOrNot) {
    BuildGrid(24);
    Put({21, 4});
    // The cell is returned although a bubble is in it, because the shot does not get to move out
    // of it.
    EXPECT_EQ(ShootPuzzle(0, {CellCentre({21, 4}).x, 1.2f * kWidth}), (Cell{21, 4}));
}

TEST_F(ShotTracerTest, AShotThatMeetsTheFieldAtTheCannonEndsThereAndNotInTheCorner) {
    // Every shot starts in this cell, right above the cannon.
    constexpr Cell kAtCannon{kRows - 1, 5};
    Put(kAtCannon, BallColor::Stone);
    for (const double angle : {-87.0, 0.0, 87.0}) {
        EXPECT_EQ(ShootClassic(angle), kAtCannon) << angle;
        EXPECT_LT(m_path.back().y, kCannon.y + kWidth) << angle;
    }
    for (const double angle : {-76.0, 0.0, 76.0}) {
        EXPECT_EQ(ShootPuzzle(angle), kAtCannon) << angle;
        EXPECT_LT(m_path.back().y, kCannon.y + kWidth) << angle;
    }
}

TEST_F(ShotTracerTest, AStepIsInTheRowOfItsTopEdgeReckonedInDoubles) {
    // At this height the top edge of the ball, y + w/2, is no float: as one it would come out lower.
    constexpr float kStepY = 1000;
    const float halfWidth = kWidth / 2;
    const double exactTop = double{kStepY} + halfWidth;
    const float roundedTop = kStepY + halfWidth;
    // Without this gap between the two sums the test would prove nothing, so it fails here if
    // another width closes it.
    ASSERT_GT(exactTop, roundedTop);

    // A row's boundary between the two, with only the exact edge in row 2, where a bubble on the left stops the shot.
    constexpr int kRow = 2;
    const double pitch = kWidth * double{kRowPitch};
    // The top height is the centre of row 0, so the lower edge of row 2 lies 2.5 pitches beneath
    // it. This sets that edge halfway between the two sums: the exact top is in row 2, the rounded
    // one in row 3.
    m_metrics.SetTopHeight((exactTop + roundedTop) / 2 + (kRow + 0.5) * pitch);
    BuildGrid(kRows);
    Put({kRow, 4});
    // Starting 6 below makes the first step end exactly at the chosen height. At 0.6 widths from
    // the bubble the shot stops there if it counts as row 2, and otherwise goes on to 1006.
    const Point start(CellCentre({kRow, 4}).x + 0.6f * kWidth, kStepY - 6);

    EXPECT_EQ(ShootClassic(0, start), (Cell{kRow, 5}));
    EXPECT_EQ(m_path.back().y, kStepY) << "stops a step late";
    EXPECT_EQ(ShootPuzzle(0, start), (Cell{kRow, 5}));
    EXPECT_EQ(m_path.back().y, kStepY) << "stops a step late";
}

TEST_F(ShotTracerTest, ATraceAllocatesNothing) {
    Put({3, 3});
    // Recording must not allocate either. Clearing the path keeps its capacity, and Record throws
    // before the path outgrows it.
    m_path.reserve(kEndlessFlight);
    const std::size_t before = AllocationsSoFar();
    ShootPuzzle(70);
    ShootClassic(-80);
    EXPECT_EQ(AllocationsSoFar(), before);

    m_path.reserve(2 * kEndlessFlight);
    EXPECT_GT(AllocationsSoFar(), before) << "the counter must be counting";
}

}  // namespace
