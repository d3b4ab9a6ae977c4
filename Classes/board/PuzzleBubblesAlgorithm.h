#pragma once

#include "board/ShotTracer.h"

/// Works out where a shot on the puzzle board goes. A shot can come back down off the top of the screen, and is lost
/// when it leaves the field.
class PuzzleBubblesAlgorithm : public ShotTracer {
public:
    /// Traces one segment from where the shot is, and returns its end.
    engine::Point CalculateMove(BoardProtocol* board, bool bounceTop) const {
        return TraceSegment(*board, PhysicsFor(bounceTop));
    }

    /// Traces a whole shot, calling `onPoint(engine::Point)` with the end of each segment. Returns the landing cell,
    /// whose position is then SharedMembers' LastCoordinates, or nothing for a lost shot. The cell may be a taken one
    /// when the field is right at the cannon.
    template <class OnPoint>
    std::optional<Cell> Trace(BoardProtocol* board, double angle, engine::Point start, bool bounceTop,
                              OnPoint onPoint) const {
        return TraceFlight(*board, PhysicsFor(bounceTop), angle, start, onPoint);
    }

private:
    static constexpr Physics PhysicsFor(bool bounceTop) {
        return {.wallMarginDivisor = 6, .bouncesOffTop = bounceTop, .isLostOutsideGrid = true, .meetsSprites = false};
    }
};
