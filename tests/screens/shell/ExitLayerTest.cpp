#include "screens/shell/ExitLayer.h"

#include "tests/screens/shell/ShellTest.h"
#include "tests/support/ScopedSetting.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using ExitLayerTest = ShellTest;

TEST_F(ExitLayerTest, OnlyYesAndNoLeaveIt) {
    LaunchToMenu();
    show(ExitLayer::createScene());
    pressKey(KeyCode::Back);
    ASSERT_TRUE(press("more_games_btn"));
    EXPECT_FALSE(director().isChangingScene());

    ASSERT_TRUE(press("no_btn"));
    EXPECT_TRUE(Reaches<WelcomeScreen>());
    EXPECT_FALSE(director().hasEnded());

    show(ExitLayer::createScene());
    ASSERT_TRUE(press("yes_btn"));
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(ExitLayerTest, TheLogoOpensTheMakersSiteWhenOneIsSet) {
    std::vector<std::string> opened;
    Application::setUrlOpener([&](const std::string& url) { return opened.push_back(url), true; });
    show(ExitLayer::createScene());
    for (const char* host : {"", "https://example.org"}) {
        const ScopedSetting setting("QUILLET_WEB_HOST", host);
        EXPECT_TRUE(press("logo_btn"));
    }
    EXPECT_THAT(opened, ElementsAre("https://example.org/"));
    Application::setUrlOpener({});
}

TEST_F(ExitLayerTest, TheLogoOpensTheMakersSiteWithItsPasswordButLogsNone) {
    std::vector<std::string> opened;
    Application::setUrlOpener([&](const std::string& url) { return opened.push_back(url), true; });
    show(ExitLayer::createScene());
    const ScopedSetting setting("QUILLET_WEB_HOST", "https://staff:S3cr3t-pw@web.example");
    EXPECT_TRUE(press("logo_btn"));
    EXPECT_THAT(opened, ElementsAre("https://staff:S3cr3t-pw@web.example/"));
    EXPECT_TRUE(m_log.contains("https://staff:***@web.example/"));
    EXPECT_FALSE(m_log.contains("S3cr3t"));
    Application::setUrlOpener({});
}

}  // namespace
