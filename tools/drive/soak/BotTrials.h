#pragma once

class Trial;

// In each of these the bot plays one game to its results, and the store must agree with them.

constexpr int kArcadeTrials = 200;
/// Eight hundred games of each type: a fault that one game in three hundred meets is met in more than nine soaks out of
/// ten.
constexpr int kClassicTrials = 3 * 800;

/// The level of the trial's number.
void PlayPuzzleLevel(Trial& trial);
/// The trials spread over all the levels.
void PlayArcadeLevel(Trial& trial);
/// The trials take the game types in turn.
void PlayClassicGame(Trial& trial);
