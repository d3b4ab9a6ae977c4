#include <filesystem>
#include <functional>

#include "engine/app/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;

namespace {

/// A text from outside that would end the line it is logged in, forge a line of its own, clear the screen and turn
/// what follows; and the same as the log must show it.
constexpr std::string_view kHostile = "\nwarning: forged\x1b[2J\u202e";
constexpr std::string_view kWrittenOut = R"(\nwarning: forged\x1b[2J\u202e)";
/// The same in a JSON string.
constexpr std::string_view kHostileInJson = R"(\u000awarning: forged\u001b[2J\u202e)";

class LoggedTextTest : public EngineTest {
protected:
    LoggedTextTest() { FileSystem::instance().setRoot(m_folder.path()); }

    TempFolder m_folder;
};

TEST_F(LoggedTextTest, EveryTextFromOutsideThatTheEngineLogsIsWrittenOut) {
    const std::string hostile(kHostile);
    const std::filesystem::path folder = m_folder.path() / ("a" + hostile);
    m_folder.write("layout.json", fmt::format(R"({{"type": "x{}"}})", kHostileInJson));
    m_folder.write(folder / "damaged.db", "no store");
    std::filesystem::create_directories(folder / "folder.db");

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"an address that is opened", [&] { Application::openURL("https://h/" + hostile); }},
        {"an address that is not", [&] { Application::openURL("file:///" + hostile); }},
        {"a missing file", [&] { FileSystem::instance().read(hostile); }},
        {"a document's key",
         [&] {
             Json::parse(fmt::format(R"({{"k{}": "t"}})", kHostileInJson), "a.json")[("k" + hostile).c_str()].asInt();
         }},
        {"a layout's kind of widget", [&] { loadLayout("layout.json"); }},
        {"a sprite sheet's frame", [&] { Sprite::createWithSpriteFrameName(hostile); }},
        {"a picture's path", [&] { Image(1, 1).savePng(folder / "no folder" / "x.png"); }},
        {"a damaged store's path", [&] { KeyValueStore().open(folder / "damaged.db"); }},
        {"the path of a store that cannot be opened", [&] { KeyValueStore().open(folder / "folder.db"); }},
    };
    for (const auto& [what, logIt] : cases) {
        logIt();
        m_log.takeErrors();
        const std::vector<std::string> lines = m_log.lines();
        EXPECT_THAT(lines, Contains(HasSubstr(kWrittenOut))) << what;
        EXPECT_THAT(lines, Each(Not(HasSubstr("\nwarning")))) << what;
        m_log.clear();
    }
}

}  // namespace
