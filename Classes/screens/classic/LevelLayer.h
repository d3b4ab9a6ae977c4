#pragma once

#include "engine/scene/Layer.h"

/// The screen of the classic endless game.
class LevelLayer : public engine::Layer {
public:
    /// Loads the sheets and the sounds of play, which the other play screens need too.
    static void PreloadCaching();
};
