/*
 * Measures whole programs from the outside. The start, the memory and the minimised game are
 * measured on a virtual display, the first two beside a bare loop that gives the baseline; the
 * build and the baker's check are commands timed from start to end. Programs are held as Process
 * objects, so each is stopped when its object dies, and the display has to go dark before the next
 * one's picture can be waited for. Each measurement ends in one printed row, and a step that fails
 * throws instead.
 */
#include <algorithm>
#include <filesystem>
#include <thread>

#include "bench/measure/Measurements.h"
#include "bench/measure/Report.h"
#include "bench/measure/VirtualDisplay.h"
#include "engine/platform/KeyValueStore.h"
#include "shared/StoreKeys.h"
#include "tools/drive/GameDriver.h"

using namespace engine;
using namespace std::chrono_literals;
using enum Target::Bound;

namespace {

/// A place to click, or the back key.
using Step = std::optional<Point>;
// Holds no point, which WatchMemory takes as a press of the back key.
constexpr Step kBack;

/// Long enough for a splash, a change of screen, a level's goal or a shot.
constexpr auto kStepTime = 3s;

std::string LogIn(const ScratchFolder& folder) {
    return folder.GetPath() / "log";
}

Process StartGame(const ScratchFolder& saves) {
    return Process({Device::FindAssetRoot() / "quillet", "--data-dir", saves.GetPath(), "--verbose"}, LogIn(saves));
}

Process StartBareLoop() {
    return Process({Device::FindAssetRoot() / "bare-loop", Device::FindAssetRoot()});
}

double TimeFirstFrame(VirtualDisplay& display, const auto& start) {
    // The window of the program before may still be showing. Without this wait its picture would
    // be taken for the new program's, and the time would come out near zero.
    display.WaitForDarkness();
    const auto before = std::chrono::steady_clock::now();
    // The program lives until the function returns. The time is worked out before it is stopped,
    // so stopping it is not counted.
    const Process program = start();
    display.WaitForPicture();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
}

/// Makes the saves of a player who has won a level. Returns the steps of a visit to the classic game, the map and the
/// next level, with shots in both games.
std::vector<Step> RehearseVisit(const ScratchFolder& saves) {
    // The rehearsal plays inside this process, on the same data folder that StartGame later hands
    // to the real game.
    GameDriver rehearsal({.device = {.dataFolder = saves.GetPath()}});
    KeyValueStore::instance().setInt(StoreKeys::kGreatestLevel, 2);
    // Opens a screen in the rehearsal, lets it settle and returns the middle of a button on it. A
    // missing button throws here, before any click is made on the display.
    const auto placeOf = [&](std::string_view screen, std::string_view button) {
        rehearsal.Run(fmt::format("open {}\nwait 2", screen));
        const Node* node = Simulation::findShown(button);
        if (!node) throw DriveError(fmt::format("no widget named '{}' is on the screen", button));
        return Simulation::centreOnScreen(*node);
    };
    const Point shot = Director::kDefaultScreen.centre();
    // The elements of a braced list are evaluated from left to right, so the rehearsal opens the
    // menu twice and then the map, in that order.
    return {placeOf("menu", "classic_btn"), shot, shot, kBack, placeOf("menu", "levels_btn"),
            placeOf("map", "level_2"),      shot, shot, shot};
}

/// The most resident memory that the program is seen to have as it is taken through the steps.
double WatchMemory(VirtualDisplay& display, const Process& program, const std::vector<Step>& steps) {
    // Memory is read once things have settled, so a short peak between two steps goes unseen. The
    // nine steps of RehearseVisit give ten readings, the first of them before any step, in about
    // 30 seconds.
    const auto settledMemory = [&] {
        std::this_thread::sleep_for(kStepTime);
        return GetResidentMegabytes(program.GetId());
    };
    display.WaitForPicture();
    double most = settledMemory();
    for (const Step& step : steps) {
        step ? display.Click(*step) : display.PressBack();
        most = std::max(most, settledMemory());
    }
    return most;
}

bool HasLogged(const ScratchFolder& saves, std::string_view text) {
    std::ifstream log(LogIn(saves));
    for (std::string line; std::getline(log, line);) {
        // The whole line has to be equal, so a longer line that merely contains the text does not
        // count.
        if (line == text) return true;
    }
    return false;
}

}  // namespace

void MeasureStart() {
    constexpr int kStarts = 15;

    const ScratchFolder saves;
    VirtualDisplay display;
    std::vector<double> gameTimes, bareTimes;
    // The two programs take turns, so that a machine that grows slower or busier on the way
    // affects both medians alike.
    for (int start = 0; start < kStarts; ++start) {
        gameTimes.push_back(TimeFirstFrame(display, [&] { return StartGame(saves); }));
        bareTimes.push_back(TimeFirstFrame(display, StartBareLoop));
    }
    PrintRatio("start to first frame / the bare loop's", Median(gameTimes), Median(bareTimes), 1.5);
}

void MeasureMemory() {
    const ScratchFolder saves;
    VirtualDisplay display;
    const std::vector<Step> visit = RehearseVisit(saves);
    // The game is a temporary that dies at the end of this statement, so it has been stopped and
    // waited for before its log is read.
    const double game = WatchMemory(display, StartGame(saves), visit);
    // Clicks that miss would leave the game on a lighter screen and give a figure that is too low,
    // so the log has to prove that the level was reached.
    if (!HasLogged(saves, "Screen: Level 2")) throw std::runtime_error("the clicks did not lead into a level");
    display.WaitForDarkness();
    // With no steps there is a single reading, three seconds after the picture shows.
    const double bare = WatchMemory(display, StartBareLoop(), {});
    PrintRow("most resident memory - the bare loop's", fmt::format("{:.1f} MB - {:.1f} MB", game, bare), game - bare,
             {AtMost, 60, "MB"});
}

void MeasureMinimised() {
    constexpr auto kWatchTime = 5s;

    const ScratchFolder saves;
    VirtualDisplay display;
    const Process game = StartGame(saves);
    display.WaitForPicture();
    std::this_thread::sleep_for(kStepTime);
    display.MinimiseGame();
    // Keeps the work of minimising itself out of the figure.
    std::this_thread::sleep_for(1s);

    const double before = game.GetProcessorSeconds();
    // A sleep may last longer than asked, so the share is taken of the time that really passed: 25
    // ms used in 5 s is 0.5 %.
    const double seconds = TimeOf([&] { std::this_thread::sleep_for(kWatchTime); });
    const double used = game.GetProcessorSeconds() - before;
    PrintRow("share of a core while minimised", fmt::format("{:.1f} ms in {:.0f} s", 1000 * used, seconds),
             100 * used / seconds, {Under, 1, "%"});
}

void MeasureBuild() {
    const ScratchFolder folder;
    const unsigned cores = std::thread::hardware_concurrency();
    // Child programs inherit this, so the compiler cache cannot answer in the compiler's place and
    // make the build look faster.
    setenv("CCACHE_DISABLE", "1", true);
    const std::string log = LogIn(folder);
    const double seconds = TimeOf([&] {
        // The build folder is new and empty, which makes the build a clean one. Wait throws when
        // configuring fails, so the build is not tried and no time is printed.
        Process({"cmake", "-S", QUILLET_SOURCE_DIR, "-B", folder.GetPath(), "--preset", "release"}, log).Wait();
        Process({"cmake", "--build", folder.GetPath(), "--parallel", std::to_string(cores)}, log).Wait();
    });
    PrintRow("clean release build, assets included", fmt::format("on {} cores", cores), seconds, {Under, 180, "s"});
}

void MeasureBakerCheck() {
    constexpr int kChecks = 5;
    const ScratchFolder folder;
    const std::filesystem::path sources = QUILLET_SOURCE_DIR;
    // The command of every build; the first brings the pack up to date, should it not be.
    const auto check = [&] {
        // Python's start is part of the time, as it is in a build. Each run overwrites the log of
        // the one before.
        Process({"python3", "-B", sources / "tools/bake_assets.py", sources / "assets",
                 Device::FindAssetRoot() / "resources-high"},
                LogIn(folder))
            .Wait();
    };
    check();
    std::vector<double> times;
    for (int time = 0; time < kChecks; ++time) {
        times.push_back(TimeOf(check));
    }
    PrintRow("the baker's check of a pack that is up to date", "as every build runs it", Median(times),
             {Under, 0.3, "s"});
}
