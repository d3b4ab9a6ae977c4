#pragma once

#include <string>

/// The stars of a win. The first comes with every win; the other two are tested each on its own.
struct EarnedStars {
    bool second = false;
    bool third = false;

    int Count() const { return third ? 3 : second ? 2 : 1; }
};

/// What the puzzle and arcade screens store and report about the current level.
namespace LevelRecords {

/// No later level has been unlocked.
bool IsNewestLevel();
bool IsLastLevel();
/// Unlocks the next level, if it is still locked.
void UnlockNextLevel();

/// -1 before the first win.
int GetBestStars();
/// Keeps the better result; true when that is this one.
bool StoreStars(int stars);

/// True once only: at the first call that is made on the last level.
bool TakeNoMoreLevelsNotice();

// Analytics.
void TrackStart();
void TrackEnd();
/// The moves, the level and the score, as three events.
void TrackResult(bool won, int moves, int score);
/// One more figure of a win.
void TrackWin(const std::string& label, int value);

}  // namespace LevelRecords
