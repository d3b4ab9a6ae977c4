/*
 * Decides which screen, density and folders the game gets, and hands them to the engine. The two
 * Find functions supply default folders, AddOptions lets the command line replace everything but
 * the asset root, and SetUpEngine passes the outcome to the engine's singletons. It therefore has
 * to run after the options are read.
 */
#include "desktop/Device.h"

#include <fmt/core.h>

#include <cstdlib>

#include "desktop/CommandLine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/KeyValueStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPackFolder = "resources-high";
constexpr const char* kDataFolderName = "quillet";
constexpr const char* kStoreFile = "saves.db";

constexpr int kShortestSide = 200;
constexpr int kLongestSide = 4096;
constexpr int kLowestDpi = 1;
constexpr int kHighestDpi = 2000;

std::optional<int> ParseBetween(std::string_view text, int low, int high) {
    const auto number = ParseNumber<int>(text);
    // An empty optional compares below every number, so text that is no number fails the first
    // comparison.
    return number >= low && number <= high ? number : std::nullopt;
}

std::optional<Size> ParseScreen(std::string_view text) {
    const auto sides = ParseDimensions(text, kShortestSide, kLongestSide);
    // The screen has to be upright or square: "320x480" passes and "480x320" does not.
    if (!sides || sides->first > sides->second) return std::nullopt;
    return Size(static_cast<float>(sides->first), static_cast<float>(sides->second));
}

/// A relative path in one of these variables counts as none.
fs::path GetFolderVariable(const char* name) {
    const char* value = std::getenv(name);
    // An unset, empty or relative variable gives an empty path, which the callers test for.
    return value && fs::path(value).is_absolute() ? value : "";
}

}  // namespace

fs::path Device::FindAssetRoot() {
    std::error_code ignored;
    // When the link cannot be read this path is empty, and the search below is relative to the
    // working folder.
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    for (const fs::path& buildFolder : {programFolder, programFolder.parent_path()}) {
        if (fs::is_directory(buildFolder / kPackFolder, ignored)) return buildFolder;
    }
    // This folds any ".." by text alone and does not look at the disk, so the folder may not
    // exist; RunOnDesktop checks that.
    return (programFolder / QUILLET_ASSETS_FROM_PROGRAM).lexically_normal();
}

fs::path Device::FindDataFolder() {
    if (const fs::path data = GetFolderVariable("XDG_DATA_HOME"); !data.empty()) return data / kDataFolderName;
    if (const fs::path home = GetFolderVariable("HOME"); !home.empty()) return home / ".local/share" / kDataFolderName;
    return {};
}

// The help texts show the values held now, so the defaults must be in place first. The callbacks
// keep `this`, so the device must stay where it is until the command line has been read.
void Device::AddOptions(CommandLine& commandLine) {
    const std::string usualFolder = dataFolder.empty() ? "nowhere" : dataFolder.string();
    // The folder is assigned before it is tested, so "--data-dir=" empties it and is then
    // rejected.
    commandLine.Add({"--data-dir", "DIR", fmt::format("where saves are kept (default: {})", usualFolder),
                     [this](std::string_view value) { return !(dataFolder = value).empty(); }});
    commandLine.Add(
        {"--screen", "WxH",
         fmt::format("the game's upright screen, in points (default: {:.0f}x{:.0f})", screen.width, screen.height),
         [this](std::string_view value) { return Assign(screen, ParseScreen(value)); }});
    commandLine.Add(
        {"--dpi", "N", fmt::format("that screen's density (default: {})", dpi),
         [this](std::string_view value) { return Assign(dpi, ParseBetween(value, kLowestDpi, kHighestDpi)); }});
}

void Device::SetUpEngine() const {
    Director::instance().setScreen(screen, dpi);
    FileSystem::instance().setRoot(assetRoot);
    if (dataFolder.empty()) return KeyValueStore::instance().close();
    KeyValueStore::instance().open(dataFolder / kStoreFile);
}
