/*
 * Keeps one classic game in the key-value store: an integer per grid cell, the two cannon balls,
 * the counters and a flag that says whether a game is there. Loading goes one ball at a time
 * through LoadColor, which filters each code before the caller gets it. Discard lowers the flag
 * and resets the counters but leaves the old cell values in place, so callers need Exists to tell
 * whether those cells still mean anything.
 */
#include "screens/classic/SavedGame.h"

#include "engine/platform/KeyValueStore.h"
#include "rules/BaseBubblesMode.h"
#include "screens/classic/GameType.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

BallColor LoadColor(std::string_view key) {
    const BallColor color = ToColor(KeyValueStore::instance().getInt(key));
    // This runs before the picture test, so in a plain game any code above the last playable
    // colour is replaced by a fill colour, not emptied. The stored code stays as it was.
    if (color > kPlayableColors.back() && CurrentGameType() == GameType::Plain) return RandomFillColor();
    const bool hasPicture = IsPlayable(color) || color == BallColor::Stone || color == BallColor::Diamond;
    return hasPicture ? color : BallColor::None;
}

void StoreCannon(BallColor myBall, BallColor nextBall) {
    KeyValueStore& store = KeyValueStore::instance();
    store.setInt(StoreKeys::kMyBallColor, ToCode(myBall));
    store.setInt(StoreKeys::kNextBallColor, ToCode(nextBall));
}

void StoreCounters(int score, int lives, int maxLives) {
    KeyValueStore& store = KeyValueStore::instance();
    store.setInt(StoreKeys::kCurrScore, score);
    store.setInt(StoreKeys::kCurrentLifeLevel, lives);
    store.setInt(StoreKeys::kMaxLifeLevel, maxLives);
}

}  // namespace

void SavedGame::Store() const {
    KeyValueStore& store = KeyValueStore::instance();
    for (int row = 0; row < std::ssize(cells); ++row) {
        for (int column = 0; column < std::ssize(cells[row]); ++column) {
            store.setInt(StoreKeys::Bubble(row, column), ToCode(cells[row][column]));
        }
    }
    StoreCannon(myBall, nextBall);
    StoreCounters(score, lives, maxLives);
    store.setBool(StoreKeys::kGameSaved, true);
}

bool SavedGame::Exists() {
    return KeyValueStore::instance().getBool(StoreKeys::kGameSaved);
}

void SavedGame::Discard() {
    KeyValueStore::instance().setBool(StoreKeys::kGameSaved, false);
    // The rules read these counters from the store themselves, so lowering the flag alone would
    // hand the old score and lives to the next game.
    StoreCounters(0, BaseBubblesMode::kFullLives, BaseBubblesMode::kFullLives);
}

void SavedGame::Reset() {
    Discard();
    StoreCannon(BallColor::None, BallColor::None);
}

BallColor SavedGame::LoadCell(int row, int column) {
    return LoadColor(StoreKeys::Bubble(row, column));
}

BallColor SavedGame::LoadMyBall() {
    return LoadColor(StoreKeys::kMyBallColor);
}

BallColor SavedGame::LoadNextBall() {
    return LoadColor(StoreKeys::kNextBallColor);
}
