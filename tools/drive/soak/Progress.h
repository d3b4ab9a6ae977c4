#pragma once

#include <map>

/// How far the player has come through the levels, which nothing may ever take back.
struct Progress {
    int greatestLevel = 1;
    /// Of the levels that have any.
    std::map<int, int> stars;

    static Progress Load();
    /// Adds what the store has for one level, and its greatest level. It is a DriveError when that is less than before.
    void Update(int level);
    /// The same for every level.
    void UpdateAll();
};
