#pragma once

#include "screens/puzzle/PuzzleLevelLayer.h"
#include "tools/drive/GameDriver.h"

/// The game under the driver, with an off-screen surface of the window's size to draw its frames on.
class DrawnGame : public GameDriver {
public:
    /// A level whose board is full from wall to wall and down to the last row that shows.
    static constexpr int kFullLevel = 30;

    DrawnGame() = default;
    /// On a screen of another shape, and a surface of its size.
    DrawnGame(engine::Size screen, int dpi);

    /// Opens a level, and waits until its goal has been shown and its field has risen.
    PuzzleLevelLayer& StartLevel(int level);
    /// Draws the screen, and waits until the GPU has finished it.
    void Draw();

    const engine::Batcher& GetBatcher() const { return m_batcher; }

private:
    std::unique_ptr<engine::Window> m_surface = engine::Window::openOffscreen(engine::Director::kDefaultScreen);
    engine::Batcher m_batcher;
};
