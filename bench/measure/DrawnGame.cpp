/*
 * Runs the game through driver scripts and draws its present screen on an off-screen surface.
 */
#include "bench/measure/DrawnGame.h"

#include <GLES2/gl2.h>

#include "engine/app/Drawing.h"

using namespace engine;

DrawnGame::DrawnGame(Size screen, int dpi)
    : GameDriver({.device = {.screen = screen, .dpi = dpi}}), m_surface(Window::openOffscreen(screen)) {}

PuzzleLevelLayer& DrawnGame::StartLevel(int level) {
    Run(fmt::format("open puzzle {}\nautoplay 0\nwait 1", level));
    return *Director::instance().getRunningScreen<PuzzleLevelLayer>();
}

void DrawnGame::Draw() {
    drawFrame(*m_surface, m_batcher);
    glFinish();
}
