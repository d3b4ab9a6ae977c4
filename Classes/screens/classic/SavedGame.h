#pragma once

#include <vector>

#include "board/BallColor.h"

/// A classic game between two turns, and its place in the store. The rules read the score and the lives from there
/// themselves. Whatever is read may come from an import, so none of it is trusted.
struct SavedGame {
    /// Row by row, from the top.
    using Cells = std::vector<std::vector<BallColor>>;

    Cells cells;
    BallColor myBall = BallColor::None;
    BallColor nextBall = BallColor::None;
    int score = 0;
    int lives = 0;
    int maxLives = 0;

    /// Replaces the stored game. Like every write, it reaches the disk whole, with the rest of its frame's.
    void Store() const;

    static bool Exists();
    /// Forgets the game, but for the cannon's colours, which the next game starts with.
    static void Discard();
    /// Forgets those too.
    static void Reset();

    // A colour that the game cannot show reads as None.
    static BallColor LoadCell(int row, int column);
    static BallColor LoadMyBall();
    static BallColor LoadNextBall();
};
