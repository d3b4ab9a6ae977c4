#include <fcntl.h>
#include <unistd.h>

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

using Command = std::vector<std::string>;

/// Long enough for a splash, a change of screen, a level's goal or a shot.
constexpr auto kStepTime = 3s;

Command GameCommand(const ScratchFolder& saves) {
    return {Device::FindAssetRoot() / "quillet", "--data-dir", saves.GetPath()};
}

Command BareCommand() {
    return {Device::FindAssetRoot() / "bare-loop", Device::FindAssetRoot()};
}

double TimeFirstFrame(VirtualDisplay& display, const Command& command) {
    display.WaitForDarkness();
    std::optional<Process> program;
    return TimeOf([&] {
        program.emplace(command);
        display.WaitForPicture();
    });
}

/// Makes the saves of a player who has won a level. Returns the clicks that lead from the menu through the map into the
/// next one, and shoot there.
std::vector<Point> RehearseVisit(const ScratchFolder& saves) {
    GameDriver rehearsal({.device = {.dataFolder = saves.GetPath()}});
    KeyValueStore::instance().setInt(StoreKeys::kGreatestLevel, 2);
    std::vector<Point> clicks;
    for (const char* button : {"levels_btn", "level_2"}) {
        rehearsal.Run("wait 2");
        const Node* node = Simulation::findShown(button);
        if (!node) throw DriveError(fmt::format("no widget named '{}' is on the screen", button));
        rehearsal.tap(clicks.emplace_back(Simulation::centreOnScreen(*node)));
    }
    clicks.insert(clicks.end(), 3, Director::kDefaultScreen.centre());
    return clicks;
}

}  // namespace

void MeasureStart() {
    constexpr int kStarts = 15;

    const ScratchFolder saves;
    VirtualDisplay display;
    std::vector<double> gameTimes, bareTimes;
    for (int start = 0; start < kStarts; ++start) {
        gameTimes.push_back(TimeFirstFrame(display, GameCommand(saves)));
        bareTimes.push_back(TimeFirstFrame(display, BareCommand()));
    }
    PrintRatio("start to first frame / the bare loop's", Median(gameTimes), Median(bareTimes), 1.5);
}

void MeasureMemory() {
    const ScratchFolder saves;
    VirtualDisplay display;
    const auto memoryAfter = [&](const Command& command, const std::vector<Point>& clicks) {
        display.WaitForDarkness();
        const Process program(command);
        display.WaitForPicture();
        std::this_thread::sleep_for(kStepTime);
        for (const Point place : clicks) {
            display.Click(place);
            std::this_thread::sleep_for(kStepTime);
        }
        return GetResidentMegabytes(program.GetId());
    };
    const double game = memoryAfter(GameCommand(saves), RehearseVisit(saves));
    const double bare = memoryAfter(BareCommand(), {});
    PrintRow("resident memory in play - the bare loop's", fmt::format("{:.1f} MB - {:.1f} MB", game, bare), game - bare,
             {AtMost, 60, "MB"});
}

void MeasureMinimised() {
    constexpr auto kWatchTime = 5s;

    const ScratchFolder saves;
    VirtualDisplay display;
    const Process game(GameCommand(saves));
    display.WaitForPicture();
    std::this_thread::sleep_for(kStepTime);
    display.MinimiseGame();
    std::this_thread::sleep_for(1s);

    const double before = game.GetProcessorSeconds();
    const double seconds = TimeOf([&] { std::this_thread::sleep_for(kWatchTime); });
    const double used = game.GetProcessorSeconds() - before;
    PrintRow("share of a core while minimised", fmt::format("{:.1f} ms in {:.0f} s", 1000 * used, seconds),
             100 * used / seconds, {Under, 1, "%"});
}

void MeasureBuild() {
    const ScratchFolder folder;
    const unsigned cores = std::thread::hardware_concurrency();
    setenv("CCACHE_DISABLE", "1", true);
    const int nowhere = open("/dev/null", O_WRONLY);
    const double seconds = TimeOf([&] {
        Process({"cmake", "-S", QUILLET_SOURCE_DIR, "-B", folder.GetPath(), "--preset", "release"}, nowhere).Wait();
        Process({"cmake", "--build", folder.GetPath(), "--parallel", std::to_string(cores)}, nowhere).Wait();
    });
    close(nowhere);
    PrintRow("clean release build, assets included", fmt::format("on {} cores", cores), seconds, {Under, 180, "s"});
}
