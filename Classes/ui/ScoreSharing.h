#pragma once

#include <optional>

// Bragging on the social network. Nothing comes back.

void SharePuzzleScore(int score, int level);
/// A classic game has no level; an arcade game has.
void ShareClassicScore(int score, std::optional<int> level = {});
