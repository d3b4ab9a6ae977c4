#pragma once

#include <optional>
#include <vector>

#include "board/Cell.h"
#include "engine/core/Geometry.h"

class BoardProtocol;

/// Walks a shot across the board in small steps and cuts its flight into straight segments. This is the stepping that
/// the puzzle and classic tracers share; the shot's state, and its outcome, live in SharedMembers.
class ShotTracer {
public:
    /// Aims a shot from `start`. The angle is in degrees from straight up, positive to the right, and short of level.
    void CreateDeltas(double angle, engine::Point start) const;

    struct Step {
        engine::Point position;
        Cell cell;
    };
    /// Every step of a shot that nothing stops or turns, until it is out of the field.
    std::vector<Step> TraceThrough(double angle, engine::Point start) const;

protected:
    /// Where the two tracers differ.
    struct Physics {
        /// The walls stand a ball width divided by this beyond the outermost cells' centres.
        float wallMarginDivisor;
        bool bouncesOffTop;
        /// Otherwise the shot flies on until it reaches the grid.
        bool isLostOutsideGrid;
        /// Bubbles are met where their sprites stand, and not at their cells.
        bool meetsSprites;
    };

    engine::Point TraceSegment(BoardProtocol& board, const Physics& physics) const;

    template <class OnPoint>
    std::optional<Cell> TraceFlight(BoardProtocol& board, const Physics& physics, double angle, engine::Point start,
                                    OnPoint& onPoint) const {
        BeginFlight(angle, start);
        do {
            onPoint(TraceSegment(board, physics));
        } while (Rebound());
        return LandingCell();
    }

private:
    void BeginFlight(double angle, engine::Point start) const;
    /// Turns the shot round if its last segment ended at a wall or the top; false when the flight is over.
    bool Rebound() const;
    std::optional<Cell> LandingCell() const;
};
