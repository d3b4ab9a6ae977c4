/*
 * Runs the one measurement named by --only, or all of them when none is named. To run all, the
 * program starts itself again once for each entry of the table, with --only and that entry's name,
 * and waits for each before the next. The parent prints the headings and the children print the
 * rows. A std::runtime_error ends a process with a message and a failing exit status, which in a
 * child makes the parent's Wait throw, so the remaining measurements are not run.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "bench/measure/Measurements.h"
#include "bench/measure/Process.h"
#include "bench/measure/Report.h"
#include "desktop/CommandLine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Measurement {
    const char* name;
    void (*run)();
};

// The order here is the order of a full run and of the names in the help. Names must differ, since
// the lookup takes the first that matches.
constexpr Measurement kMeasurements[] = {
    {"frames", MeasureFrames},         {"start", MeasureStart},           {"memory", MeasureMemory},
    {"replays", MeasureReplays},       {"opening", MeasureOpening},       {"aiming", MeasureAiming},
    {"headless", MeasureHeadlessPlay}, {"minimised", MeasureMinimised},   {"build", MeasureBuild},
    {"outside", MeasureOutsideInput},  {"messages", MeasureWideMessages}, {"pictures", MeasurePicturesArriving},
    {"masking", MeasureMasking},       {"bake", MeasureBakerCheck},       {"visits", MeasurePicturesOfManyVisits},
};

constexpr const char* kSummary =
    "Measures the game beside a bare SDL2 and OpenGL ES 2 loop, and prints each figure with its target.\n"
    "A missed target is reported, and is no failure.";

/// Each in a process of its own, so that none finds caches or a heap that another has warmed.
void RunAll() {
    PrintHeadings();
    for (const Measurement& measurement : kMeasurements) {
        // The link leads to the running program itself, whatever folder or name it was started by.
        Process({std::filesystem::read_symlink("/proc/self/exe"), "--only", measurement.name}).Wait();
    }
}

}  // namespace

int main(int argc, char** argv) {
    void (*run)() = RunAll;
    std::string names = "one of:";
    for (const Measurement& measurement : kMeasurements) {
        names += fmt::format(" {}", measurement.name);
    }
    CommandLine commandLine("quillet-bench", kSummary);
    commandLine.Add({"--only", "NAME", names, [&](std::string_view name) {
                         const auto* chosen = std::ranges::find(kMeasurements, name, &Measurement::name);
                         // An unknown name yields false and leaves `run` as it was. For a known
                         // one the assignment is itself the result, true because no entry is null.
                         return chosen != std::end(kMeasurements) && (run = chosen->run);
                     }});
    // A status means that the command line already settles how the program ends, so nothing is
    // measured.
    if (const auto status = commandLine.Read({argv + 1, argv + argc}, std::cout, std::cerr)) return *status;

    // Leaves out the engine's informational lines, which would otherwise be mixed with the table,
    // and passes on the rest.
    setLogSink([](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) printLogLine(level, line);
    });
    try {
        run();
        return EXIT_SUCCESS;
    } catch (const std::runtime_error& error) {
        std::cerr << "quillet-bench: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
