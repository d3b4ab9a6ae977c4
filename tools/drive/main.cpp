/*
 * Turns the command line into settings and a plan of trials, then either runs the trials or feeds
 * standard input to a driver line by line. The option handlers write into locals of main() by
 * reference, so the values are used only after the whole line has been read. A runtime error on
 * either path becomes a message on standard error and a failing exit status.
 */
#include <cstdlib>
#include <iostream>

#include "desktop/CommandLine.h"
#include "engine/platform/Window.h"
#include "tools/drive/GameDriver.h"
#include "tools/drive/soak/Soak.h"

namespace {

using engine::Size;

constexpr int kFewestPixels = 100;
constexpr int kMostPixels = 8192;

constexpr const char* kSummary =
    "Runs the game with no window and a virtual clock, from a script on standard input.\n"
    "Answers go to standard output and the log to standard error. The command 'help' lists the others.";

void RunScript(const DriverSettings& settings) {
    GameDriver driver(settings);
    for (std::string line; std::getline(std::cin, line);) {
        // Flushed after each command, so that a program at the other end of a pipe can read the
        // answer before it sends the next line.
        std::cout << driver.Run(line) << std::flush;
    }
    driver.Finish();
}

// The kinds are taken from the list itself, so a new one shows up in the help unaided.
std::string ExplainSoak() {
    std::string help = "run trials instead of a script: all, sample, or a list of KIND[:N[-M]] or KIND:sample out of";
    for (const TrialKind& kind : GetTrialKinds()) {
        help += fmt::format(" {}", kind.name);
    }
    return help;
}

}  // namespace

int main(int argc, char** argv) {
    DriverSettings settings;
    CommandLine commandLine("quillet-drive", kSummary);
    settings.device.AddOptions(commandLine);
    // The default in the help is formatted here, before any option is read, so it is not affected
    // by a --seed on the same line.
    commandLine.Add({"--seed", "N", fmt::format("the seed of every random draw (default: {})", settings.seed),
                     [&](std::string_view value) { return Assign(settings.seed, ParseNumber<std::uint32_t>(value)); }});
    commandLine.Add(
        {"--ca-file", "FILE", "trust the certificates in FILE in place of the system's", [&](std::string_view value) {
             settings.caFile = value;
             return !value.empty();
         }});
    commandLine.Add({"--pixels", "WxH", "the pixels that show the screen, of its shape (default: a pixel a point)",
                     [&](std::string_view value) {
                         const auto sides = ParseDimensions(value, kFewestPixels, kMostPixels);
                         if (sides)
                             settings.pixels =
                                 Size(static_cast<float>(sides->first), static_cast<float>(sides->second));
                         return sides.has_value();
                     }});
    SoakPlan soak;
    commandLine.Add(
        {"--soak", "TRIALS", ExplainSoak(), [&](std::string_view value) { return Assign(soak, PlanSoak(value)); }});
    if (const auto status = commandLine.Read({argv + 1, argv + argc}, std::cout, std::cerr)) return *status;
    // Checked after all options are read, since --screen and --pixels may come in either order. A
    // shape that differs would leave bars: a screen of 320 x 480 fills 640 x 960, but not 640 x
    // 1000.
    if (letterbox(settings.device.screen, settings.GetPixels()).size != settings.GetPixels()) {
        std::cerr << "quillet-drive: the pixels of --pixels must have the shape of --screen\n";
        return CommandLine::kExitBadUsage;
    }

    try {
        // No GameDriver is made on this path.
        if (!soak.empty()) return RunSoak(soak, settings.seed, std::cout) ? EXIT_SUCCESS : EXIT_FAILURE;
        RunScript(settings);
        return EXIT_SUCCESS;
    } catch (const std::runtime_error& error) {
        std::cerr << "quillet-drive: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
