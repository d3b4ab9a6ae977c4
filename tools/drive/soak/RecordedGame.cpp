/*
 * Puts each command into a script before the driver runs it, below a first line that holds the
 * settings.
 */
#include "tools/drive/soak/RecordedGame.h"

using namespace engine;

RecordedGame::RecordedGame(const DriverSettings& settings, const std::filesystem::path& script)
    : m_driver(settings), m_script(script) {
    const Device& device = settings.device;
    Do("# quillet-drive --screen {:.0f}x{:.0f} --dpi {} --seed {}", device.screen.width, device.screen.height,
       device.dpi, settings.seed);
}

void RecordedGame::Run(const std::string& command) {
    // std::endl flushes, so the command has left the stream's buffer even if running it crashes
    // the process.
    m_script << command << std::endl;
    m_driver.Run(command);
}

Layer* RecordedGame::GetScreen() {
    const Director& director = Director::instance();
    return director.isChangingScene() ? nullptr : director.getRunningScreen();
}
