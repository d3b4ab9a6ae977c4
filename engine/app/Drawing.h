#pragma once

#include "engine/platform/Window.h"
#include "engine/render/Batcher.h"
#include "engine/scene/Director.h"

namespace engine {

/// Draws what is on stage into the window. The caller then presents the frame, or reads it back.
inline void drawFrame(const Window& window, Batcher& batcher) {
    Director& director = Director::instance();
    batcher.beginFrame(director.getWinSize(), window.getViewport());
    director.draw(batcher);
    batcher.endFrame();
}

}  // namespace engine
