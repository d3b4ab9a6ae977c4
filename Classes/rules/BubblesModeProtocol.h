#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class MotionStreak;
class Node;
}  // namespace engine
class Ball;

enum class EOnGameEndReason { Won = 0, ReachedBottom = 1, OutOfMoves = 2, OutOfTime = 3 };

/// What the rules of every mode ask of their screen. Each mode's protocol has it as a virtual base, so that the play
/// screens can answer it in one place.
class BubblesModeProtocol {
public:
    virtual ~BubblesModeProtocol() = default;

    // News of the game.

    /// A shot was accepted. Nothing on the board or in the cannon has changed yet.
    virtual void BallFired() = 0;
    /// More than two bubbles fall at once.
    virtual void DrawCombo(int count) = 0;
    virtual void DrawLife(int maxLives, int lives) = 0;
    /// The classic rules pass their score without the points, and take the answer as their new score. The puzzle rules
    /// pass it with the points already added, and ignore the answer.
    virtual int ScoreAdded(int points, int total) = 0;
    virtual void FoundGift() = 0;
    /// The screen answers a loss by calling the rules' GameIsOver.
    virtual void OnGameEnd(bool won, EOnGameEndReason reason) = 0;
    /// The board has shaken itself apart after GameIsOver.
    virtual void OnGameOverAnimEnd() = 0;

    // Spare balls, which fall in place of the grid's.

    /// Fills the empty list with `count` balls that have bodies. They live at least as long as the rules.
    virtual void AllocBallsToFall(int count, std::vector<Ball*>& balls) = 0;
    virtual void ReleaseBallToFall(Ball* ball) = 0;

    // Effects.

    /// Returns the effect, or null when the screen has none of that name.
    virtual engine::Node* RunParticles(const std::string& file, engine::Point position, int z) = 0;
    /// Likewise. The position is in the coordinates of the grid's sprites.
    virtual engine::Node* RunExplosionParticles(const std::string& file, engine::Point position, int z,
                                                engine::Rgb tint) = 0;
    /// The parent of a bomb's explosions.
    virtual engine::Node* GetExplosionsNode() = 0;
    /// The trail behind a shot.
    virtual engine::MotionStreak* GetMotionStreak() = 0;

    // The cannon.

    virtual engine::Node* GetCannon() = 0;
    virtual engine::Node* GetCannonBackPart() = 0;
    /// The marker that follows the finger.
    virtual engine::Node* GetTarget() = 0;
    virtual void SetTargetVisibility(bool visible) = 0;
    /// The ball in the cannon, the one that waits beside it, and the one that is shot while a boost is armed.
    virtual Ball* GetMyBall() = 0;
    virtual Ball* GetNextBall() = 0;
    virtual Ball* GetBoostBall() = 0;
};
