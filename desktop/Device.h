#pragma once

#include <filesystem>

#include "engine/scene/Director.h"

class CommandLine;

/// The phone that the game believes it runs on. Its screen is never the monitor's, whose density would change the
/// classic game's grid.
struct Device {
    engine::Size screen = engine::Director::kDefaultScreen;
    int dpi = engine::Director::kDefaultDpi;
    /// Where the saves live. When it is empty they last only as long as the process.
    std::filesystem::path dataFolder = {};
    /// The folder that holds the baked pack.
    std::filesystem::path assetRoot = FindAssetRoot();

    /// The build folder that the program is in (a test is one folder further down), or else the share folder of the
    /// prefix that it is installed under.
    static std::filesystem::path FindAssetRoot();
    /// The user's own, by the XDG rules; empty when the user has no home.
    static std::filesystem::path FindDataFolder();

    /// Lets --data-dir, --screen and --dpi change this device.
    void AddOptions(CommandLine& commandLine);

    /// Gives the engine this screen, these assets and these saves.
    void SetUpEngine() const;
};
