#pragma once

#include "engine/core/Immortal.h"

/// The process-wide holder for achievements. It is empty: the Java side keeps them.
class SharedAchievements {
public:
    static SharedAchievements* getInstance() { return &engine::immortal<SharedAchievements>(); }
};
