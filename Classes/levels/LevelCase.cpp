/*
 * Picks a level's builder from the generated table and runs it.
 */
#include "levels/LevelCase.h"

#include <algorithm>

#include "engine/core/Immortal.h"

LevelCase* LevelCase::getInstance() {
    return &engine::immortal<LevelCase>();
}

std::unique_ptr<LevelInitializer> LevelCase::GetLevelByIndex(int index, int /*group*/) const {
    // Levels count from 1 and the table from 0: 1701 is clamped to 1700 and reads entry 1699.
    return kBuilders[std::clamp(index, 1, kLevelCount) - 1]();
}
