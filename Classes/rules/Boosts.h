#pragma once

#include <map>

#include "board/Boost.h"

// What the puzzle and arcade rules both do with boosts.

class Ball;

/// The screen's counters; the rules only look.
using BoostMap = std::map<BoostTypes, Boost*>;

/// False too for a kind that has no counter.
bool HasBoost(const BoostMap& boosts, BoostTypes kind);
/// Takes one from a kind's counter; false when there is none to take.
bool SpendBoost(const BoostMap& boosts, BoostTypes kind);

/// Gives the boost ball its picture, which is the bomb for every kind, and shows it in the cannon after a moment.
void SetBoostSprite(Ball& boostBall, float showAfter);
/// The sound of a boost shot going off.
void PlayBoostSound(BoostTypes kind);
