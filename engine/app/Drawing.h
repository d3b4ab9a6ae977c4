#pragma once

#include "engine/platform/Window.h"
#include "engine/render/Batcher.h"
#include "engine/scene/Director.h"

namespace engine {

/// Tells the director how many of the window's pixels stand for a point of the screen, as they do now.
inline void tellPixelsPerPoint(const Window& window) {
    Director& director = Director::instance();
    director.setPixelsPerPoint(pixelsPerPoint(director.getWinSize(), window.getViewport().size));
}

/// Draws what is on stage into the window. The caller then presents the frame, or reads it back.
inline void drawFrame(const Window& window, Batcher& batcher) {
    Director& director = Director::instance();
    tellPixelsPerPoint(window);
    batcher.beginFrame(director.getWinSize(), window.getViewport());
    director.draw(batcher);
    batcher.endFrame();
}

}  // namespace engine
