/*
 * Answers questions about the current level's standing, stores its stars and reports figures to
 * analytics. Everything refers to whichever level LevelsFactory holds as current at the time of
 * the call, so a caller must finish with a level before switching to another.
 */
#include "ui/LevelRecords.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/KeyValueStore.h"
#include "levels/LevelsFactory.h"
#include "services/Analytics.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace LevelRecords {
namespace {

int GetLevel() {
    return LevelsFactory::getInstance()->GetCurrentLevel();
}

void TrackFigure(bool won, const std::string& label, int value) {
    Analytics::getInstance()->trackEvent("Levels", won ? "Won" : "Lost", label, value);
}

}  // namespace

bool IsNewestLevel() {
    const int greatest = LevelsFactory::getInstance()->GetGreatestLevel();
    // The clamp covers both ends: a greatest level of 0 counts as 1, and one past the total, which
    // UnlockNextLevel() asks for after the last level, counts as the last.
    return GetLevel() >= std::clamp(greatest, 1, LevelsFactory::GetTotalLevelsNum());
}

bool IsLastLevel() {
    return GetLevel() >= LevelsFactory::GetTotalLevelsNum();
}

void UnlockNextLevel() {
    // Replaying an older level changes nothing, so progress is not set back.
    if (IsNewestLevel()) LevelsFactory::getInstance()->SetGreatestLevel(GetLevel() + 1);
}

int GetBestStars() {
    // The default of -1 is below any real result, so even a first result of 0 stars is stored.
    return KeyValueStore::instance().getInt(StoreKeys::Stars(GetLevel()), -1);
}

bool StoreStars(int stars) {
    if (stars <= GetBestStars()) return false;
    KeyValueStore& store = KeyValueStore::instance();
    store.setInt(StoreKeys::Stars(GetLevel()), stars);
    store.flush();
    return true;
}

bool TakeNoMoreLevelsNotice() {
    KeyValueStore& store = KeyValueStore::instance();
    // The key is built from the number of levels, so the notice is remembered for that number.
    const std::string key = StoreKeys::NoMoreLevels(LevelsFactory::GetTotalLevelsNum());
    // Leaves the key unset before the last level, so the notice is not used up early.
    if (!IsLastLevel() || store.getBool(key)) return false;
    store.setBool(key, true);
    return true;
}

void TrackStart() {
    Analytics::getInstance()->trackScreen(fmt::format("Level {}", GetLevel()));
}

void TrackEnd() {
    Analytics::getInstance()->trackScreen(fmt::format("LevelOver {}", GetLevel()));
}

void TrackResult(bool won, int moves, int score) {
    TrackFigure(won, "Moves", moves);
    TrackFigure(won, "Level", GetLevel());
    TrackFigure(won, "Score", score);
}

void TrackWin(const std::string& label, int value) {
    TrackFigure(true, label, value);
}

}  // namespace LevelRecords
