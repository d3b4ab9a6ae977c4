/*
 * Checks where the classic screen puts its parts on different devices, when the banner and its
 * reports come, and how long the combo sign stays. The fixture starts on a phone, so tests for
 * other shapes start the game again before they open the screen. Positions are compared with the
 * window and the ball width, not with fixed numbers, so the same checks serve each device.
 */
#include "engine/render/CharMapLabel.h"
#include "tests/screens/classic/ClassicTest.h"
#include "tests/support/ScreenShapes.h"

using namespace engine;
using namespace testing;

namespace {

using ClassicLayout = ClassicTest;

TEST_F(ClassicLayout, TheGridAndTheMenuAreCentredAndTheCannonStandsUnderTheLastRow) {
    for (const auto& [device, dragThreshold] : {std::pair{kPhone, 10}, {kTablet, 5}}) {
        Start(device);
        Run("open classic\npress menu_btn\nwait 0.5");
        const Size window = Director::instance().getWinSize();
        const float ball = Metrics().GetBallWidth();
        const BallGrid& grid = Screen().GetBubbles();
        EXPECT_EQ(Metrics().GetminimumMovingPixels(), dragThreshold);
        // Neighbouring rows are staggered. The left end of the first and the right end of the
        // second mirror each other when their x positions add up to the window's width.
        EXPECT_NEAR(grid[0].front()->GetPosition().x + grid[1].back()->GetPosition().x, window.width, 0.01);
        EXPECT_NEAR(grid[0].front()->GetPosition().y, window.height - ball / 2 - ball / 30, 0.01);

        const Point seat(window.width / 2, grid.back().front()->GetPosition().y - 0.85f * ball / 2);
        // The next ball hangs 1.05 ball widths below the seat, so adding that back must give the
        // same point as the cannon and the loaded ball.
        for (const Point place : {Screen().GetCannon()->getPosition(), Screen().GetMyBall()->GetPosition(),
                                  Screen().GetNextBall()->GetPosition() + Point(0, 1.05f * ball)}) {
            EXPECT_NEAR(place.x, seat.x, 0.01);
            EXPECT_NEAR(place.y, seat.y, 0.01);
        }

        const auto screenX = [](std::string_view name) {
            const Node* item = Simulation::findShown(name);
            return item->getParent()->convertToWorldSpace(item->getPosition()).x;
        };
        EXPECT_NEAR(screenX("sound_btn") + screenX("home"), window.width, 0.1);
    }
}

class ClassicOnEveryShape : public ClassicTest, public WithParamInterface<ScreenShape> {};

TEST_P(ClassicOnEveryShape, TheCannonsBaseAndThePanelsBesideItStayOnTheScreen) {
    Start({.screen = GetParam().size, .dpi = GetParam().dpi});
    Run("open classic");
    for (const char* name : {"cannon_base", "life_bar", "score_panel"}) {
        EXPECT_TRUE(LiesOnScreen(FindNamed(Screen(), name), GetParam().size));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClassicOnEveryShape, ValuesIn(kScreenShapes), NameOfShape);

TEST_F(ClassicLayout, TheBannerShowsOnlyBetweenTheTransitions) {
    // Returns the ad and screen reports since the last call and clears the record, so each step is
    // judged on its own.
    const auto reports = [this] {
        std::vector<std::string> calls = m_java->calls();
        std::erase_if(calls, [](const std::string& call) {
            return !Value(call, AnyOf(HasSubstr("AdPopup"), StartsWith("trackScreen")));
        });
        m_java->clearCalls();
        return calls;
    };
    Run("open menu");
    // Throws away what launching and opening the menu reported.
    reports();

    Run("open classic");
    EXPECT_THAT(reports(), ElementsAre("trackScreen(Level 1)", "hideAdPopup()", "loadFullScreenAdPopup()",
                                       "showAdPopup()", "trackScreen(GameScreen)"));
    Metrics().SetTotalScore(77);
    Run("open ExitLayer");
    EXPECT_THAT(reports(), ElementsAre("hideAdPopup()"));
    EXPECT_EQ(Store().getInt("Total_Game_Score"), 77);
}

TEST_F(ClassicLayout, ThreeFallingBubblesAreAComboAndALaterOneGetsItsFullTime) {
    Run("open classic");
    // Searches the tree itself, since the sign has to be found while it is hidden too.
    const Node* sign = Screen().findNode([](const Node& node) { return dynamic_cast<const ComboSign*>(&node); });
    Screen().DrawCombo(2);
    EXPECT_FALSE(sign->isVisible());

    Screen().DrawCombo(3);
    Run("wait 1");
    EXPECT_TRUE(sign->isVisible());
    Screen().DrawCombo(12);
    // This is 2.7 seconds after the first combo but 1.7 after the second. Had the first one's
    // timer kept running, the sign would be gone; at 1.85 seconds its own time is up.
    Run("wait 1.7");
    EXPECT_TRUE(sign->isVisible());
    EXPECT_EQ(dynamic_cast<const CharMapLabel&>(*sign->getChildren().front()).getString(), "12");
    Run("wait 0.15");
    EXPECT_FALSE(sign->isVisible());
}

}  // namespace
