#include "board/ShotTracer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/Ball.h"
#include "board/BoardProtocol.h"
#include "engine/scene/Director.h"
#include "shared/SharedMembers.h"

using namespace engine;

// Where a shot lands depends on how each of these sums rounds, so the mix of floats and doubles is deliberate.
namespace {

// Points along the dominant axis.
constexpr double kStep = 6;
// From this angle on, the dominant axis is the horizontal one.
constexpr double kDiagonalDegrees = 45;
// A shot sticks to a bubble whose centre is nearer than this many ball widths. Under 1, so shots slip through gaps.
constexpr float kReach = 0.7f;

SharedMembers& Shot() {
    return *SharedMembers::getInstance();
}

Point Advance() {
    SharedMembers& shot = Shot();
    shot.SetCurrBallY(static_cast<float>(shot.GetCurrBallY() - shot.GetDeltaY()));
    shot.SetCurrBallX(static_cast<float>(shot.GetCurrBallX() + shot.GetDeltaX()));
    return {shot.GetCurrBallX(), shot.GetCurrBallY()};
}

// The walls and the top count only for a shot that moves towards them. In a corner it is still beyond one of them for
// a step after it has turned, and would otherwise turn back and forth for ever.
bool HitsWall(Point position, float margin) {
    const SharedMembers& shot = Shot();
    return (shot.GetDeltaX() > 0 && position.x >= shot.GetEndX() + margin) ||
           (shot.GetDeltaX() < 0 && position.x <= shot.GetStartX() - margin);
}

bool HitsTop(Point position) {
    return Shot().GetDeltaY() < 0 &&
           position.y + Shot().GetBallWidth() / 2 >= Director::instance().getVisibleSize().height;
}

bool IsInBottomBand(Point position) {
    const float width = Shot().GetBallWidth();
    return width >= position.y - width / 2;
}

bool HasFallenPastField(Cell cell) {
    return Shot().GetDeltaY() > 0 && cell.row >= Shot().GetInitRows();
}

/// The row is that of the ball's top edge, not of its centre.
Cell CellAt(Point position) {
    const SharedMembers& metrics = Shot();
    const float width = metrics.GetBallWidth();
    const double depth = metrics.GetTopHeight() - (double{position.y} + double{width} / 2);
    Cell cell{.row = static_cast<int>(depth / (width * double{kRowPitch}) + 0.5)};
    const float fromLeft = position.x - metrics.GetStartX() - (cell.IsOnOddRow() ? width / 2 : 0);
    cell.column = std::clamp(static_cast<int>(fromLeft / width + 0.5), 0, metrics.GetTotalColumns() - 1);
    cell.row = std::max(cell.row, 0);
    return cell;
}

Point PositionOf(const Ball& ball, bool bySprite) {
    return bySprite ? ball.GetSprite()->getPosition() : ball.GetPosition();
}

/// The test is lopsided: nothing to the right is looked at. Evening it out would move landings.
bool TouchesNeighbour(BoardProtocol& board, Cell cell, Point position, bool bySprite) {
    const double reach = kReach * Shot().GetBallWidth();
    const auto offsetFrom = [&](int row, int column) -> std::optional<Point> {
        const Ball* ball = board.GetBubbleAtIndex(row, column);
        if (!ball || !ball->IsTaken()) return std::nullopt;
        return position - PositionOf(*ball, bySprite);
    };
    const auto isWithinReach = [&](std::optional<Point> offset) {
        return offset && offset->x * offset->x + offset->y * offset->y < reach * reach;
    };

    if (isWithinReach(offsetFrom(cell.row - 1, cell.column))) return true;
    if (cell.IsOnOddRow() && isWithinReach(offsetFrom(cell.row - 1, cell.column - 1))) return true;
    const std::optional<Point> fromLeft = offsetFrom(cell.row, cell.column - 1);
    return fromLeft && fromLeft->x < reach;
}

/// The last free cell of a shot that has passed none yet.
constexpr Cell kNoFreeCell{-1, -1};

std::optional<Cell> LastFreeCell() {
    const Cell cell{Shot().GetCurrRowNumForAlgorithm(), Shot().GetCurrColNumForAlgorithm()};
    return cell == kNoFreeCell ? std::nullopt : std::optional(cell);
}

void SetLastFreeCell(Cell cell) {
    Shot().SetCurrRowNumForAlgorithm(cell.row);
    Shot().SetCurrColNumForAlgorithm(cell.column);
}

void ClearBounces() {
    Shot().SetIfInverse(false);
    Shot().SetIfInverseY(false);
}

Point Lose(Point position) {
    ClearBounces();
    Shot().SetBouncedFromTopUnused(1);
    return position;
}

Point Land(BoardProtocol& board, Cell cell, Point position, bool bySprite) {
    const Ball* ball = board.GetBubbleAt(cell);
    if (!ball) return Lose(position);

    ClearBounces();
    SharedMembers& shot = Shot();
    shot.SetLastCoordinates(PositionOf(*ball, bySprite));
    shot.SetLastIntCoordinates(Point(cell.row, cell.column));
    return cell.row == 0 ? Point(position.x, shot.GetTopHeight()) : position;
}

}  // namespace

void ShotTracer::CreateDeltas(double angle, Point start) const {
    SharedMembers& shot = Shot();
    const double slope = std::tan(angle * std::numbers::pi / 180);
    if (std::abs(angle) >= kDiagonalDegrees) {
        shot.SetDeltaX(std::copysign(kStep, angle));
        shot.SetDeltaY(-kStep / std::abs(slope));
    } else {
        shot.SetDeltaX(kStep * slope);
        shot.SetDeltaY(-kStep);
    }
    shot.SetCurrBallX(start.x);
    shot.SetCurrBallY(start.y);
}

std::vector<ShotTracer::Step> ShotTracer::TraceThrough(double angle, Point start) const {
    const SharedMembers& metrics = Shot();
    const float margin = metrics.GetBallWidth() / 3;
    CreateDeltas(angle, start);

    std::vector<Step> steps;
    Point position;
    do {
        position = Advance();
        Cell cell = CellAt(position);
        cell.row = std::min(cell.row, metrics.GetTotalRows() - 1);
        steps.push_back({position, cell});
    } while (position.y < metrics.GetTopHeight() && !HitsWall(position, margin));
    return steps;
}

Point ShotTracer::TraceSegment(BoardProtocol& board, const Physics& physics) const {
    while (true) {
        const Point position = Advance();
        if (HitsWall(position, Shot().GetBallWidth() / physics.wallMarginDivisor)) {
            Shot().SetIfInverse(true);
            return position;
        }
        if (physics.bouncesOffTop && HitsTop(position)) {
            Shot().SetIfInverseY(true);
            return position;
        }

        Cell cell = CellAt(position);
        const Ball* ball = board.GetBubbleAt(cell);
        if (!ball) {
            if (physics.isLostOutsideGrid || cell.row == 0) return Lose(position);
            continue;
        }

        bool isStopped = IsInBottomBand(position);
        if (!isStopped && ball->IsTaken()) {
            isStopped = true;
            // A shot that meets the field at the cannon ends in the taken cell, which its caller refuses.
            cell = LastFreeCell().value_or(cell);
        }
        isStopped = isStopped || TouchesNeighbour(board, cell, position, physics.meetsSprites);

        if (HasFallenPastField(cell)) return Lose(position);
        if (isStopped || cell.row == 0) return Land(board, cell, position, physics.meetsSprites);
        SetLastFreeCell(cell);
    }
}

void ShotTracer::BeginFlight(double angle, Point start) const {
    ClearBounces();
    SetLastFreeCell(kNoFreeCell);
    Shot().SetBouncedFromTopUnused(0);
    CreateDeltas(angle, start);
}

bool ShotTracer::Rebound() const {
    SharedMembers& shot = Shot();
    const bool hasBounced = shot.GetIfInverse() || shot.GetIfInverseY();
    if (shot.GetIfInverse()) shot.SetDeltaX(-shot.GetDeltaX());
    if (shot.GetIfInverseY()) shot.SetDeltaY(-shot.GetDeltaY());
    ClearBounces();
    return hasBounced;
}

std::optional<Cell> ShotTracer::LandingCell() const {
    if (Shot().GetBouncedFromTopUnused() != 0) return std::nullopt;
    const Point cell = Shot().GetLastIntCoordinates();
    return Cell{static_cast<int>(cell.x), static_cast<int>(cell.y)};
}
