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

}  // namespace
