#include <gtest/gtest.h>

#include "tools/drive/GameDriver.h"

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

}  // namespace
