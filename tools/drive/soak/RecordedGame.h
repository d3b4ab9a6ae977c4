#pragma once

#include <fstream>

#include "tools/drive/GameDriver.h"
#include "tools/drive/PlayedGame.h"
#include "tools/drive/soak/Trial.h"

/// The game of a trial. Each command is written down before it runs, so that whatever goes wrong leaves a script that
/// does the same again, and can be cut down to a test.
class RecordedGame {
public:
    explicit RecordedGame(Trial& trial) : RecordedGame(trial.PickSettings(), trial.GetFolder() / Trial::kScriptFile) {}

    template <class... Args>
    void Do(fmt::format_string<Args...> command, Args&&... args) {
        Run(fmt::format(command, std::forward<Args>(args)...));
    }
    void Finish() { m_driver.Finish(); }

    /// Null while the scene changes.
    static engine::Layer* GetScreen();
    /// Null unless a play screen is showing. It is good until the next command.
    static std::unique_ptr<PlayedGame> GetGame() { return PlayedGame::On(GetScreen()); }

private:
    RecordedGame(const DriverSettings& settings, const std::filesystem::path& script);
    void Run(const std::string& command);

    GameDriver m_driver;
    std::ofstream m_script;
};
