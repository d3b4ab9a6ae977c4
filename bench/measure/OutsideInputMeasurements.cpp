#include <malloc.h>

#include <fstream>
#include <string>

#include "bench/measure/DrawnGame.h"
#include "bench/measure/Measurements.h"
#include "bench/measure/Report.h"
#include "screens/shell/XMLScene.h"
#include "shared/JsonDictionaryConverter.h"

using namespace engine;
using enum Target::Bound;

namespace {

/// The most memory that this process has held since the last call, in megabytes; the next call measures afresh.
double TakePeakMegabytes() {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:" && status >> kilobytes) break;
    }
    // Writing 5 sets the peak back to what is held now.
    std::ofstream("/proc/self/clear_refs") << "5";
    return kilobytes / 1024;
}

std::string ObjectOfMembers(int count) {
    std::string text = "{";
    for (int member = 0; member < count; ++member) {
        text += fmt::format(R"({}"m{}":{})", member == 0 ? "" : ",", member, member);
    }
    return text + "}";
}

}  // namespace

void MeasureOutsideInput() {
    constexpr int kMembers = 160'000;
    const std::string reply = ObjectOfMembers(kMembers);
    const double reading = TimeOf([&] {
        const Dictionary* dictionary = JsonDictionaryConverter::sharedConverter()->dictionaryFrom(reply.c_str());
        if (!dictionary || dictionary->count() != kMembers) throw DriveError("the reply was not read whole");
    });
    PrintRow("reading a reply object", fmt::format("{} members", kMembers), reading, {Under, 0.5, "s"});

    DrawnGame game;
    game.Run("open menu");
    game.Draw();
    for (const int length : {30'000, 200'000}) {
        // What the last one left for reuse would hide what this one needs.
        game.Draw();
        malloc_trim(0);
        const double before = TakePeakMegabytes();
        const double showing = TimeOf([&] {
            Scene* scene = XMLScene::createScene();
            scene->getScreen<XMLScene>()->initSceneData("link", std::string(length, 'W') + '\n');
            Director::instance().pushScene(scene);
            game.runFrames(1);
            game.Draw();
            Director::instance().popScene();
            game.runFrames(1);
        });
        const double growth = TakePeakMegabytes() - before;
        const std::string measured = fmt::format("a line of {} characters, in {:.2f} s", length, showing);
        PrintRow("memory to show an update message", measured, growth, {Under, 100, "MB"});
    }
}
