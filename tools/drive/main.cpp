#include <cstdlib>
#include <iostream>

#include "desktop/CommandLine.h"
#include "tools/drive/GameDriver.h"

namespace {

constexpr const char* kSummary =
    "Runs the game with no window and a virtual clock, from a script on standard input.\n"
    "Answers go to standard output and the log to standard error. The command 'help' lists the others.";

int RunScript(const DriverSettings& settings) {
    try {
        GameDriver driver(settings);
        for (std::string line; std::getline(std::cin, line);) {
            std::cout << driver.Run(line) << std::flush;
        }
        driver.Finish();
        return EXIT_SUCCESS;
    } catch (const std::runtime_error& error) {
        std::cerr << "quillet-drive: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}

}  // namespace

int main(int argc, char** argv) {
    DriverSettings settings;
    CommandLine commandLine("quillet-drive", kSummary);
    settings.device.AddOptions(commandLine);
    commandLine.Add({"--seed", "N", fmt::format("the seed of every random draw (default: {})", settings.seed),
                     [&](std::string_view value) { return Assign(settings.seed, ParseNumber<std::uint32_t>(value)); }});
    if (const auto status = commandLine.Read({argv + 1, argv + argc}, std::cout, std::cerr)) return *status;
    return RunScript(settings);
}
