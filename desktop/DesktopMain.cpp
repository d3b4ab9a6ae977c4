/*
 * Carries the program from its arguments to its exit status. A Device starts with the default
 * folders and screen, the command line changes it, and only then does a WindowHost take it and
 * play the application. Runtime errors on the way to the window or during play are printed and
 * become a failure status.
 */
#include "desktop/DesktopMain.h"

#include <cstdlib>
#include <iostream>

#include "desktop/CommandLine.h"
#include "desktop/WindowHost.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr const char* kSummary =
    "Aim the cannon, fire coloured bubbles, and burst groups of three.\n"
    "The left mouse button aims and fires, Escape goes back, and M opens the menu.";

}  // namespace

int RunOnDesktop(int argc, const char* const* argv, const ApplicationMaker& makeApplication) {
    Device device{.dataFolder = Device::FindDataFolder()};
    bool verbose = false;
    CommandLine commandLine("quillet", kSummary);
    device.AddOptions(commandLine);
    // The callback returns the value of the assignment, true, so the option is always accepted.
    commandLine.Add({"--verbose", "", "log what the game does, not only what goes wrong",
                     [&](std::string_view) { return verbose = true; }});
    if (const auto status = commandLine.Read({argv + 1, argv + argc}, std::cout, std::cerr)) return *status;

    // The sink copies the flag, so it has to be set up after the options are read.
    setLogSink([verbose](LogLevel level, std::string_view line) {
        if (verbose || level != LogLevel::Info) printLogLine(level, line);
    });
    if (device.dataFolder.empty()) logWarning("There is no home folder and no --data-dir. Progress will not be saved.");

    try {
        // Checked before a window opens, so that a missing pack ends in a message on the error
        // stream.
        if (!std::filesystem::is_directory(device.assetRoot)) {
            throw std::runtime_error("the pictures and sounds are missing from " + device.assetRoot.string());
        }
        WindowHost host("Quillet", device);
        return host.Run(makeApplication()) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::runtime_error& error) {
        std::cerr << "quillet: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
