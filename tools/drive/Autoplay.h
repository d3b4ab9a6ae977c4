#pragma once

#include "engine/core/Geometry.h"

class Driver;
class PlayedGame;

/// The bot's next move.
struct PlannedShot {
    float degrees = 0;
    /// The next ball suits the board better than the one in the cannon.
    bool swapsFirst = false;
};

/// Tries every angle with the game's own tracer, and takes the shot that clears the most. It looks one move ahead,
/// draws no random numbers and leaves the board as it is.
PlannedShot PlanShot(const PlayedGame& game);

/// Adds `autoplay`: the bot plays by touches until the game has ended, or for a number of shots.
void AddAutoplayCommand(Driver& driver);
