#pragma once

#include <fstream>
#include <optional>

#include "bench/measure/Process.h"
#include "bench/measure/ScratchFolder.h"
#include "engine/core/Geometry.h"

/// An X server with no monitor, on which the programs started from now on open their windows. The game's window fits
/// it at one pixel to a point.
class VirtualDisplay {
public:
    VirtualDisplay();

    /// Return as soon as the middle of the display shows a picture, or no longer does.
    void WaitForPicture() { WaitUntilLit(true); }
    void WaitForDarkness() { WaitUntilLit(false); }

    /// Clicks a point of the game's screen.
    void Click(engine::Point place) const;
    void PressBack() const;
    /// Takes the game's window off the display, which is all that minimising is to a program.
    void MinimiseGame() const;

private:
    void WaitUntilLit(bool lit);
    std::uint32_t ReadWord(std::streamoff offset);

    ScratchFolder m_folder;
    std::optional<Process> m_server;
    /// The server keeps the display's pixels in this file.
    std::ifstream m_dump;
};
