/*
 * Checks the stars and greatest level in the key-value store against the highest values seen so
 * far, and throws a DriveError on a drop.
 */
#include "tools/drive/soak/Progress.h"

#include <fmt/core.h>

#include "engine/platform/KeyValueStore.h"
#include "levels/LevelCase.h"
#include "shared/StoreKeys.h"
#include "tools/drive/Arguments.h"

Progress Progress::Load() {
    Progress progress;
    // This first pass can throw too: greatestLevel starts at 1, so a stored 0 counts as a drop.
    progress.UpdateAll();
    return progress;
}

void Progress::Update(int level) {
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const int greatest = store.getInt(StoreKeys::kGreatestLevel, 1);
    if (greatest < greatestLevel) {
        throw DriveError(fmt::format("the greatest level has gone down from {} to {}", greatestLevel, greatest));
    }
    greatestLevel = greatest;

    const int stored = store.getInt(StoreKeys::Stars(level));
    if (const auto known = stars.find(level); known != stars.end() && stored < known->second) {
        throw DriveError(fmt::format("level {} has gone down from {} stars to {}", level, known->second, stored));
    }
    // Zero is not entered, so a level without stars stays unknown; one known with 2 fails above at
    // 1 or 0.
    if (stored > 0) stars[level] = stored;
}

void Progress::UpdateAll() {
    for (int level = 1; level <= LevelCase::kLevelCount; ++level) {
        Update(level);
    }
}
