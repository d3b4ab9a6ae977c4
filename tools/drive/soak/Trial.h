#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "tools/drive/Driver.h"

/// How often each thing has happened, by heading and name.
using Tally = std::map<std::string, std::map<std::string, int>>;

/// One piece of a soak, which has a process to itself and fails by throwing. The soak's seed and the trial's number
/// decide all that it does.
class Trial {
public:
    /// In the folder: the commands that the trial gave the game.
    static constexpr const char* kScriptFile = "script";

    Trial(std::uint32_t soakSeed, int number, std::filesystem::path folder);

    int GetNumber() const { return m_number; }
    /// Empty at first, and kept only when the trial fails.
    const std::filesystem::path& GetFolder() const { return m_folder; }

    // The trial's own chance, which takes no draws from the game's.
    int Below(int bound) { return static_cast<int>(m_random() % bound); }
    bool OneIn(int chances) { return Below(chances) == 0; }
    const auto& Pick(const auto& choices) { return choices[Below(static_cast<int>(std::size(choices)))]; }
    /// One of several phones and tablets, and a seed for the game.
    DriverSettings PickSettings();

    void Count(const std::string& heading, const std::string& name) { ++m_tally[heading][name]; }
    /// Prints what has been counted, for AddPrintedTally() to find in the process's output.
    void PrintTally() const;
    static void AddPrintedTally(const std::string& output, Tally& total);

private:
    int m_number;
    std::filesystem::path m_folder;
    std::mt19937 m_random;
    Tally m_tally;
};
