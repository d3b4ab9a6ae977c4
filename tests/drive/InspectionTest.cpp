/*
 * Checks that the "inspect" command notices a level screen that has gone wrong. A case spoils one
 * thing on an open screen, a bubble, the cannon, the colour count or the menu button, and gives a
 * part of the complaint expected. The script and the spoiling act on the same running game, so the
 * second inspection sees the damage.
 */
#include <gmock/gmock.h>

#include "screens/classic/LevelLayer.h"
#include "tools/drive/GameDriver.h"

using namespace engine;

namespace {

TEST(InspectionTest, NamesWhatIsOutOfPlace) {
    struct Case {
        void (*spoil)(Ball& bubble, LevelLayer& screen);
        const char* complaint;
    };
    const Case cases[] = {
        {[](Ball& bubble, LevelLayer&) { bubble.SetColor(BallColor::None); }, "column 2 has the picture of another"},
        {[](Ball& bubble, LevelLayer&) { bubble.GetSprite()->setVisible(false); }, "cannot be seen"},
        {[](Ball& bubble, LevelLayer&) { bubble.GetSprite()->setScale(0); }, "wrong size"},
        {[](Ball& bubble, LevelLayer&) { bubble.GetSprite()->setPosition({}); }, "out of its place"},
        {[](Ball& bubble, LevelLayer& screen) { screen.AddColor(bubble.GetColor()); }, "is counted"},
        {[](Ball&, LevelLayer& screen) { screen.GetMyBall()->setNone(); }, "the cannon is empty"},
        {[](Ball&, LevelLayer& screen) { screen.GetInGameMenu().GetButton()->setEnabled(false); }, "menu button"},
    };
    GameDriver driver({.device = {.assetRoot = QUILLET_BUILD_DIR}});
    for (const Case& each : cases) {
        // Opens the level afresh, so no damage carries over from the case before. The inspection
        // here must pass, or the complaint below could have another cause.
        driver.Run("open classic\ninspect");
        LevelLayer& screen = *Director::instance().getRunningScreen<LevelLayer>();
        // The second index is the column, which the first complaint names as "column 2".
        each.spoil(*screen.GetBubbleAtIndex(1, 2), screen);
        EXPECT_THAT([&] { driver.Run("inspect"); },
                    testing::ThrowsMessage<DriveError>(testing::HasSubstr(each.complaint)));
    }
}

}  // namespace
