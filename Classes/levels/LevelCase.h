#pragma once

#include <memory>

#include "levels/LevelInitializer.h"

/// Builds the level of a given number, from the classes that the build generates out of the level files.
class LevelCase {
public:
    static constexpr int kLevelCount = 1700;

    static LevelCase* getInstance();

    /// A new object on every call. A number outside 1 to `kLevelCount` gives the nearest level, and every test group
    /// plays the same levels.
    std::unique_ptr<LevelInitializer> GetLevelByIndex(int index, int group) const;
    int GetGreatestLevel() const { return kLevelCount; }

private:
    using Builder = std::unique_ptr<LevelInitializer> (*)();

    /// In level order. Defined in the generated source.
    static const Builder kBuilders[kLevelCount];
};
