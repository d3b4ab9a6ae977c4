#pragma once

#include <functional>
#include <vector>

#include "engine/action/Easing.h"
#include "engine/scene/Node.h"

// The ready-made actions. Times are in seconds, and each action starts from the state in which it finds its node:
//
//     sign->runAction(sequence({ease(easing::backOut, scaleTo(0.3f, 1)), delay(1), fadeOut(0.2f), removeSelf()}));
namespace engine {

// Changes over time.

/// Moves add up: whatever else shifts the node meanwhile shifts the end of the move with it.
ActionPtr moveBy(float seconds, Point offset);
ActionPtr moveTo(float seconds, Point position);
ActionPtr scaleTo(float seconds, float scale);
ActionPtr scaleTo(float seconds, float scaleX, float scaleY);
ActionPtr rotateBy(float seconds, float degrees);
/// Turns the shorter way round.
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr fadeTo(float seconds, std::uint8_t opacity);
ActionPtr fadeIn(float seconds);
ActionPtr fadeOut(float seconds);
ActionPtr delay(float seconds);
/// Calls `apply` every frame with the progress, from above 0 to exactly 1.
ActionPtr tween(float seconds, std::function<void(Node& target, float progress)> apply);
/// Keeps the node over `leader`, whatever their parents are, until it is stopped. It does not hold the leader.
ActionPtr follow(Node* leader);

// Steps that take no time.

/// An empty callback does nothing.
ActionPtr call(std::function<void()> callback);
ActionPtr callWithNode(std::function<void(Node& target)> callback);
ActionPtr place(Point position);
ActionPtr show();
ActionPtr hide();
ActionPtr removeSelf();

// Combinations.

ActionPtr sequence(std::vector<ActionPtr> steps);
/// Runs its parts side by side, and lasts as long as the longest.
ActionPtr spawn(std::vector<ActionPtr> parts);
ActionPtr repeat(int times, ActionPtr action);
ActionPtr repeatForever(ActionPtr action);
ActionPtr ease(Easing curve, ActionPtr action);

}  // namespace engine
