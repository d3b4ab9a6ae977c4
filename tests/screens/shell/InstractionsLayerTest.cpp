/*
 * Drives a paged screen with simulated touches and keys, and reads the result from the scene tree:
 * the x of the pages node and the scales of the dots. Pages lie 720 apart, so page 1 rests at -720
 * and page 2 at -1440. LitDots also lets a page turn finish, which is why it comes before the
 * checks of a resting x.
 */
#include "screens/shell/InstractionsLayer.h"

#include "engine/render/Label.h"
#include "engine/scene/InputDispatcher.h"
#include "tests/screens/shell/ShellTest.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;

namespace {

class InstractionsLayerTest : public ShellTest {
protected:
    void Open() {
        Running<WelcomeScreen>()->instractionsButtonClicked();
        ASSERT_TRUE(Reaches<InstractionsLayer>());
    }

    void Swipe(float distance) { drag({360, 600}, {360 + distance, 600}, 2); }

    /// A gesture whose last move is from `turn` to `end`.
    void SwipeVia(Point start, Point turn, Point end) {
        input().touchBegan(start);
        input().touchMoved(turn);
        input().touchMoved(end);
        input().touchEnded(end);
        runFrames(1);
    }

    static InputDispatcher& input() { return InputDispatcher::instance(); }
    static float PagesX() { return Find("pages")->getPositionX(); }

    std::vector<int> LitDots() {
        // Lets the page turn run out first, since the dots and pages may still be moving right
        // after a swipe.
        runSeconds(0.6);
        std::vector<int> lit;
        for (int page = 0; page < InstractionsLayer::kPageCount; ++page) {
            if (Find("dot_" + std::to_string(page))->getScale() > 0) lit.push_back(page);
        }
        return lit;
    }
};

TEST_F(InstractionsLayerTest, TheLastMoveOfASwipeDecidesWhichWayThePageTurns) {
    LaunchToMenu();
    Open();
    EXPECT_THAT(m_java.calls(), Contains("trackScreen(InstractionScreen)"));
    EXPECT_THAT(LitDots(), ElementsAre(0));

    // The second swipe comes while the pages are still moving.
    Swipe(-20);
    // The finger ends 490 to the right of its start, but its last move is 10 to the left, so the
    // page goes forward, from 1 to 2.
    SwipeVia({100, 600}, {600, 600}, {590, 600});
    EXPECT_THAT(LitDots(), ElementsAre(2));
    EXPECT_NEAR(PagesX(), -1440, 0.01);

    SwipeVia({600, 600}, {100, 600}, {110, 600});
    EXPECT_THAT(LitDots(), ElementsAre(1));
    EXPECT_NEAR(PagesX(), -720, 0.01);
}

TEST_F(InstractionsLayerTest, ThePagesFollowTheFingerAndReturnWhenItsTouchIsTakenAway) {
    LaunchToMenu();
    Open();
    Swipe(-100);
    input().touchBegan({200, 600});
    input().touchMoved({300, 600});
    runFrames(3);
    // Page 1 rests at -720 and the finger has moved 100 to the right, giving -620. The touch
    // counts from the resting place although the turn was not waited out.
    EXPECT_FLOAT_EQ(PagesX(), 100 - 720);

    // Lifting the finger after this rightward move would turn back to page 0; cancelling keeps
    // page 1.
    input().cancelTouch();
    EXPECT_THAT(LitDots(), ElementsAre(1));
    EXPECT_NEAR(PagesX(), -720, 0.01);
}

TEST_F(InstractionsLayerTest, DirectionKeysTurnThePagesButNotOnATouchScreen) {
    LaunchToMenu();
    InstractionsLayer* screen = show(InstractionsLayer::create());
    screen->onKeyPressed(KeyCode::ArrowRight);
    EXPECT_THAT(LitDots(), ElementsAre(0));

    for (const auto& [key, page] :
         {std::pair{KeyCode::ArrowRight, 1}, {KeyCode::DpadRight, 2}, {KeyCode::ArrowUp, 2}, {KeyCode::DpadLeft, 1}}) {
        // Each case starts from the page the last one left, so the up arrow must leave page 2 as
        // it is.
        screen->HandleDirectionKey(key);
        EXPECT_THAT(LitDots(), ElementsAre(page));
    }
}

TEST_F(InstractionsLayerTest, EitherEndAndTheBackKeyLeadToTheMenu) {
    LaunchToMenu();
    Open();
    tap({360, 600});
    EXPECT_EQ(IncomingEdge(), Edge::Left);
    ASSERT_TRUE(Reaches<WelcomeScreen>());

    Open();
    for (int page = 0; page < InstractionsLayer::kPageCount; ++page) {
        // Only the swipe made on the last page may leave the screen, so no scene change may have
        // begun before any swipe.
        ASSERT_FALSE(director().isChangingScene());
        Swipe(-100);
    }
    EXPECT_EQ(IncomingEdge(), Edge::Right);
    ASSERT_TRUE(Reaches<WelcomeScreen>());

    Open();
    Swipe(-100);
    pressKey(KeyCode::Back);
    EXPECT_TRUE(Reaches<WelcomeScreen>());
}

TEST_F(InstractionsLayerTest, TheFirstPageIsLaidOutOnScreenBeforeAnyGameHasSetTheBallWidth) {
    const auto upperCaption = [] {
        const Node* caption = director().getRunningScene()->findNode([](const Node& node) {
            const auto* label = dynamic_cast<const Label*>(&node);
            return label && label->getString() == "1. Drag to Aim";
        });
        return caption ? caption->getBoundingBox() : Rect();
    };
    LaunchToMenu();
    Open();
    // The expected height is about 1126.96, which would not fit the second screen, 1024 high, so
    // the layout has to adapt there.
    EXPECT_NEAR(upperCaption().bottom(), 18 * 720 / 11.5, 0.01);

    director().setScreen({768, 1024}, 160);
    show(InstractionsLayer::createScene());
    EXPECT_GT(upperCaption().bottom(), 800);
    EXPECT_LT(upperCaption().top(), 1024);
}

}  // namespace
