#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"

class Ball;

/// How balls fly, burst and fall. Nothing here changes the game or calls back into the rules.
namespace BallEffects {

/// Scales a time that is given for balls 24 points wide: the bigger the balls, the brisker the game.
float ForBallWidth(float seconds);

// Shots.

/// One straight move at the speed of a shot.
engine::ActionPtr FlyBetween(engine::Point from, engine::Point to);
/// From the first point of a path through all the others.
engine::ActionPtr FlyAlong(const std::vector<engine::Point>& path);
/// Shows a ball's colours, growing from next to nothing.
void GrowIn(Ball& ball, float seconds);
/// The bump of a shot that sticks.
void Land(Ball& ball);
/// Pushes bubbles away from a ball's sprite and back.
void Recoil(const std::vector<Ball*>& bubbles, const Ball& from);

// Bursts.

/// The pause that paces a burst.
engine::ActionPtr ExplodeStep();
/// Plays a bomb's explosion over its node, in `parent`, and waits one step. Each of its frames lasts `frameUnits` times
/// the explode speed.
engine::ActionPtr BombExplosion(engine::Node* parent, float frameUnits);
void DropRibbon(Ball& ball);
void ShatterWrap(Ball& ball);

// Falls.

/// Hands the sprite over to its body, from where it stands.
void AttachToBody(Ball& ball);
/// Lets the body drop, with a small random push.
engine::ActionPtr Tumble(Ball& ball);
/// Lets the body sink slowly.
engine::ActionPtr Drift(Ball& ball);
/// Shakes a cell from side to side, and then lets its bubble, if it has one, tumble.
engine::ActionPtr ShakeLoose(Ball& ball);
/// Swaps a falling avatar's bubble for its rocking figure.
void RockAvatar(Ball& ball);

}  // namespace BallEffects
