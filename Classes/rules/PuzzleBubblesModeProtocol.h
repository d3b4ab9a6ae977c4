#pragma once

#include <functional>

#include "board/PuzzleBoardProtocol.h"
#include "rules/BubblesModeProtocol.h"

class BubblesNode;

/// The puzzle screen as its rules see it.
class PuzzleBubblesModeProtocol : public PuzzleBoardProtocol, public virtual BubblesModeProtocol {
public:
    // News of the game.

    virtual void MovesChanged(int moves) = 0;
    /// A burst is over, and what it cut loose has started to fall.
    virtual void LastBallExploded() = 0;
    /// The shot that was just fired is a bomb.
    virtual void BombFired() = 0;

    // The cannon and the shot.

    virtual engine::Point GetCannonPosition() = 0;
    virtual float GetCannonRotation() = 0;
    /// Degrees from straight up, clockwise. The screen keeps the cannon within its own, narrower bounds.
    virtual void SetCannonRotation(float degrees) = 0;
    /// The ball that flies, as a picture of the one that was shot.
    virtual Ball* GetShootingBall() = 0;
    /// Asked before the next ball moves into the cannon; false leaves both balls as they are.
    virtual bool SetCurrentBallCalled() = 0;
    /// Asked as a shot sets off; false holds it until the rules' resumeShoot.
    virtual bool ShootAnnouncement() = 0;

    // The scrolling field.

    virtual BubblesNode* GetBubblesBatch() = 0;
    /// Appends rows of empty cells to the grid.
    virtual void AllocNewRows(int count) = 0;
    /// Moves the drawn field by `dy`, and then calls `done`, which starts the next turn.
    virtual void MoveBubblesBatch(float duration, float dy, const std::function<void()>& done) = 0;
    /// Brings the beam to the new top of the field.
    virtual void MoveUpperBeam(float duration) = 0;
};
