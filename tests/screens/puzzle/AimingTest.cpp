/*
 * Checks aiming and shooting on the puzzle screen, touch by touch. A test puts a finger down,
 * moves it, and looks at the preview dots, the cannon's rotation and whether a shot was taken.
 * Several tests cover touches that must not fire, such as those under a popup, before the field is
 * in place, or begun before a popup opened. The last ones check the ball swap, the combo sign and
 * the pool of falling balls.
 */
#include "tests/screens/puzzle/PuzzleTest.h"

using namespace engine;

namespace {

class AimingTest : public PuzzleTest {
protected:
    void SetUp() override { OpenLevel(1); }

    // Starts 50 points above the target and moves onto it, because a finger that has not really
    // moved does not aim. The finger stays down, so the caller decides between lifting and
    // cancelling.
    static void AimAt(Point location) {
        Finger().touchBegan(location + Point(0, 50));
        Finger().touchMoved(location);
    }

    // Keeps the order of the children, which the tests read as the order along the flight path.
    static std::vector<Point> ShownDots() {
        std::vector<Point> dots;
        for (const Node* dot : Screen().GetAimPreview().getChildren()) {
            if (dot->isShown()) dots.push_back(dot->getPosition());
        }
        return dots;
    }
};

TEST_F(AimingTest, DotsRunEvenlyToTheFieldInTheBallsColour) {
    AimAt({380, 700});
    const std::vector<Point> dots = ShownDots();
    ASSERT_GT(dots.size(), 10u);
    Point previous = Screen().GetCannonPosition();
    for (const Point dot : dots) {
        // The exchange hands back the previous dot while storing the current one, so each gap is
        // measured from its neighbour, and the first from the cannon.
        EXPECT_NEAR(dot.distanceTo(std::exchange(previous, dot)), 0.6 * BallWidth(), 0.01);
    }
    EXPECT_EQ(Screen().GetAimPreview().getChildren().front()->getColor(), Ball::GetColor(Screen().GetMyBall()));

    Finger().touchEnded({380, 700});
    AimAt({300, 700});
    EXPECT_THAT(ShownDots(), testing::IsEmpty()) << "the shot is still in the air";
}

TEST_F(AimingTest, OnlyTwoDotsFollowABounce) {
    AimAt({700, 400});
    const std::vector<Point> dots = ShownDots();
    ASSERT_GT(dots.size(), 4u);
    // The dot farthest to the right marks the bounce off the right wall.
    const auto rightmost = std::ranges::max_element(dots, {}, &Point::x);
    EXPECT_GT(rightmost->x, SharedMembers::getInstance()->GetEndX() - BallWidth() / 2);
    // Counts the dots after the rightmost one. That is 2 if it lies just before the wall, and 1 if
    // it is already the first dot after the bounce.
    EXPECT_THAT(dots.end() - rightmost - 1, testing::AnyOf(1, 2));
    EXPECT_LT(dots.back().x, dots[dots.size() - 2].x);

    // Cancelling, unlike lifting, ends the aim without a shot.
    Finger().cancelTouch();
    EXPECT_THAT(ShownDots(), testing::IsEmpty());
}

TEST_F(AimingTest, TheCannonTurnsNoFurtherThan76Degrees) {
    // A point near the left edge and only 40 above the cannon asks for a steeper turn than
    // allowed. The cannon stops at its limit and the tap does not shoot.
    tap({5, Screen().GetCannonPosition().y + 40});
    EXPECT_EQ(Screen().GetCannonRotation(), -76);
    EXPECT_FALSE(Rules().GetIfTouched());
}

TEST_F(AimingTest, ADragThatEndsLowIsCalledOffAndTheNextTapAimsAfresh) {
    drag({600, 600}, {600, 100});
    EXPECT_FALSE(Rules().GetIfTouched());
    EXPECT_THAT(ShownDots(), testing::IsEmpty());
    // The called-off drag leaves the cannon turned to the right, so the negative rotation below
    // must come from the new tap.
    ASSERT_GT(Screen().GetCannonRotation(), 0);

    tap({200, 600});
    EXPECT_TRUE(Rules().GetIfTouched());
    EXPECT_LT(Screen().GetCannonRotation(), 0);
}

TEST_F(AimingTest, TouchesDoNotPassThroughPopups) {
    Script("open puzzle 1");
    ASSERT_TRUE(ShowsPopup(kGoal));
    EXPECT_FALSE(TapShoots());

    Press("menu_btn");
    Press("atc_btn");
    // The tap neither shoots nor closes the menu; on the classic screen a tap does close it.
    EXPECT_FALSE(TapShoots());
    EXPECT_TRUE(IsMenuOpen());
}

TEST_F(AimingTest, NoShotIsTakenUntilTheFieldHasRisen) {
    // Back sends the goal away early, while the field is still on its way up.
    Script("open puzzle 1\nwait 0.5\nback\nwait 0.4");
    ASSERT_TRUE(ShowsNoPopup());
    AimAt(kOnTheBoard);
    EXPECT_THAT(ShownDots(), testing::IsEmpty());
    Finger().touchEnded(kOnTheBoard);
    EXPECT_FALSE(Rules().GetIfTouched());

    // A touch that begins too early stays without effect even if it is lifted after the field has
    // arrived. Only a new touch can shoot.
    Finger().touchBegan(kOnTheBoard);
    runSeconds(1);
    Finger().touchEnded(kOnTheBoard);
    EXPECT_FALSE(Rules().GetIfTouched()) << "the finger went down before the cannon could follow it";
    EXPECT_TRUE(TapShoots());
}

TEST_F(AimingTest, AFingerThatWasDownBeforeAPopupOpenedFiresNothing) {
    AimAt(kOnTheBoard);
    Screen().newGameButtonClicked();
    Finger().touchEnded(kOnTheBoard);
    EXPECT_FALSE(Rules().GetIfTouched());
}

TEST_F(AimingTest, ATremblingFingerKeepsItsAimUntilItHasReallyMoved) {
    Finger().touchBegan(kOnTheBoard);
    // Seven points sideways still count as trembling, and eight turn the cannon by more than a
    // degree.
    Finger().touchMoved(kOnTheBoard + Point(7, 0));
    EXPECT_NEAR(Screen().GetCannonRotation(), 0, 0.01);
    Finger().touchMoved(kOnTheBoard + Point(8, 0));
    EXPECT_GT(Screen().GetCannonRotation(), 1);
}

TEST_F(AimingTest, TheCloudSwapsTheTwoBalls) {
    Screen().GetMyBall()->SetColor(BallColor::Green);
    Screen().GetNextBall()->SetColor(BallColor::Yellow);
    Press("swap_btn");
    // Yellow is 4 and green is 5 in the state text, so the two numbers show the balls exchanged.
    EXPECT_TRUE(StateHas(R"("moves":40,"ball":4,"next":5)"));
}

TEST_F(AimingTest, ASecondComboOutlastsTheFirst) {
    const auto& children = Screen().getChildren();
    const auto sign = std::ranges::find_if(children, [](Node* node) { return dynamic_cast<ComboSign*>(node); });
    const Node& combo = **sign;
    // A combo of two shows no sign; three is enough.
    Screen().DrawCombo(2);
    EXPECT_FALSE(combo.isVisible());

    Screen().DrawCombo(3);
    runSeconds(1);
    Screen().DrawCombo(12);
    runSeconds(1);
    // Two seconds after the first sign and one after the second. If the end of the first also hid
    // the second, the sign would be gone by now.
    EXPECT_TRUE(combo.isVisible());
    EXPECT_NEAR(combo.getBoundingBox().size.width, 0.7 * 720, 0.1);
    EXPECT_EQ(dynamic_cast<CharMapLabel&>(*combo.getChildren().front()).getString(), "12");
    runSeconds(0.9);
    EXPECT_FALSE(combo.isVisible());
}

TEST_F(AimingTest, ThePoolOfFallingBallsGrowsOnlyWhenItRunsOut) {
    std::vector<Ball*> balls;
    Screen().AllocBallsToFall(35, balls);
    // A set drops duplicates, so its size of 35 proves that no ball was handed out twice.
    EXPECT_EQ(std::set(balls.begin(), balls.end()).size(), 35u);
    Screen().ReleaseBallToFall(balls[7]);

    std::vector<Ball*> more;
    Screen().AllocBallsToFall(1, more);
    // The released ball is handed out again before a new one is made, which keeps the pool at 35.
    EXPECT_THAT(more, testing::ElementsAre(balls[7]));
    EXPECT_EQ(Screen().GetFallingBalls().GetSize(), 35);
}

}  // namespace
