/*
 * Keeps the player's place among the levels, with the greatest level in the key-value store and
 * the current one in memory. The current number, once capped, decides which description
 * `GetSelectedLevel` has built.
 */
#include "levels/LevelsFactory.h"

#include <algorithm>

#include "engine/core/Immortal.h"
#include "engine/platform/KeyValueStore.h"
#include "levels/ABTests.h"
#include "levels/LevelCase.h"
#include "shared/StoreKeys.h"

using namespace engine;

LevelsFactory* LevelsFactory::getInstance() {
    return &immortal<LevelsFactory>();
}

LevelsFactory::LevelsFactory() : m_nCurrentLevel(GetGreatestLevel()) {}

int LevelsFactory::GetGreatestLevel() const {
    // An empty store gives 1, so a new player starts at the first level.
    return KeyValueStore::instance().getInt(StoreKeys::kGreatestLevel, 1);
}

void LevelsFactory::SetGreatestLevel(int level) {
    KeyValueStore& store = KeyValueStore::instance();
    store.setInt(StoreKeys::kGreatestLevel, level);
    store.flush();
}

int LevelsFactory::GetCurrentLevel() const {
    const int total = GetTotalLevelsNum();
    // With 1700 levels and a greatest level of 1701, this gives 1700 + 1 = 1701. Without the inner
    // cap it would be 1702.
    if (m_nCurrentLevel < 0) return std::min(GetGreatestLevel(), total) + 1;
    return std::min(m_nCurrentLevel, total + 1);
}

std::unique_ptr<LevelInitializer> LevelsFactory::GetSelectedLevel() const {
    // One above the total still yields a level, since `LevelCase` clamps 1701 to 1700.
    return LevelCase::getInstance()->GetLevelByIndex(GetCurrentLevel(), ABTests::getLevelsTestGroup());
}

int LevelsFactory::GetTotalLevelsNum() {
    return LevelCase::getInstance()->GetGreatestLevel();
}
