#include <gtest/gtest.h>

#include "engine/ui/MenuItem.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/GameDriver.h"

using namespace engine;

namespace {

TEST(ScreenCommandsTest, StateNamesTheScreenAndItsPopup) {
    GameDriver driver({.device = {.assetRoot = QUILLET_BUILD_DIR}});
    EXPECT_EQ(driver.Run("back\nstate\nopen map\nstate\nopen ZandrilCrossPromotionScene\npress close_btn\nstate"),
              R"({"screen":"WelcomeScreen","popup":"exit_quit_game.json"}
{"screen":"LevelsMapLayer","popup":null}
{"screen":"WelcomeScreen","popup":null}
)");
    EXPECT_THROW(driver.Run("open nowhere"), DriveError);
}

TEST(ScreenCommandsTest, OpensTheScreensThatTheGameDoesNot) {
    GameDriver driver({.device = {.assetRoot = QUILLET_BUILD_DIR}});
    for (const std::string screen :
         {"InstractionsLayer", "HighScoresLayer", "RatingLayer", "FinalScene", "ExitLayer", "XMLScene"}) {
        EXPECT_EQ(driver.Run("open " + screen + "\nstate"), R"({"screen":")" + screen + "\",\"popup\":null}\n");
    }
    EXPECT_NO_THROW(driver.Run("open FinalScene true 1250"));
    EXPECT_THROW(driver.Run("open FinalScene true"), DriveError);
}

TEST(ScreenCommandsTest, AnOfferGivenToTheJavaSideOpensAtThePixelsOfThePhonesSurface) {
    const TempFolder folder;
    ASSERT_TRUE(Image(2000, 1000).savePng(folder.path() / "full.png"));
    GameDriver driver({.device = {.assetRoot = QUILLET_BUILD_DIR}, .pixels = Size(1440, 2560)});
    EXPECT_EQ(driver.Run(fmt::format("offer {}\npress levels_btn\nnet 10\nwait 0.5\nstate",
                                     (folder.path() / "full.png").string())),
              "{\"screen\":\"ZandrilCrossPromotionScene\",\"popup\":null}\n");
    const auto* offer = dynamic_cast<const MenuItem*>(
        Director::instance().getRunningScene()->findNode([](const Node& node) { return node.getName() == "offer"; }));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getNormalImage()->getTexture()->paint().getSize(), Size(1152, 576));
    EXPECT_EQ(driver.TakeScreenshot().getSize(), Size(1440, 2560));
    EXPECT_THROW(driver.Run("offer " + (folder.path() / "none.png").string()), DriveError);
}

}  // namespace
