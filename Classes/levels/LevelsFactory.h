#pragma once

#include <memory>

#include "levels/LevelInitializer.h"

/// The player's progress through the levels: the greatest one reached, which is saved, and the one being played.
class LevelsFactory {
public:
    static LevelsFactory* getInstance();

    /// Starts at the greatest level.
    LevelsFactory();

    /// The highest level that may be played: one above the highest won, so it can be one above the total.
    int GetGreatestLevel() const;
    void SetGreatestLevel(int level);

    /// At most one above the total. A negative current level stands for the one after the greatest.
    int GetCurrentLevel() const;
    void SetCurrentLevel(int level) { m_nCurrentLevel = level; }

    /// Builds a new description of the current level.
    std::unique_ptr<LevelInitializer> GetSelectedLevel() const;
    static int GetTotalLevelsNum();

    // All the levels are in one world.
    int GetLevelWorld(int /*level*/) const { return 1; }
    int GetLastOpenedWorld() const { return 1; }

private:
    int m_nCurrentLevel;
};
