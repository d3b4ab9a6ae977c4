#pragma once

#include "board/ShotTracer.h"

/// Works out where a shot on the classic and arcade boards goes. Its walls stand further out than the puzzle board's,
/// and a shot only ever rises.
class BubblesAlgorithm : public ShotTracer {
public:
    /// Traces one segment from where the shot is, and returns its end.
    engine::Point CalculateMove(BoardProtocol* board) const { return TraceSegment(*board, kPhysics); }

    /// Traces a whole shot, calling `onPoint(engine::Point)` with the end of each segment. Returns the landing cell,
    /// whose position is then SharedMembers' LastCoordinates; nothing only on a board without rows. The cell may be a
    /// taken one when the field is right at the cannon.
    template <class OnPoint>
    std::optional<Cell> Trace(BoardProtocol* board, double angle, engine::Point start, OnPoint onPoint) const {
        return TraceFlight(*board, kPhysics, angle, start, onPoint);
    }

private:
    static constexpr Physics kPhysics{
        .wallMarginDivisor = 3, .bouncesOffTop = false, .isLostOutsideGrid = false, .meetsSprites = true};
};
