/*
 * Checks how the layout sizes the balls for a screen and where it places the art of the menus and
 * levels. Sizing reads the screen and the shared metrics and writes adjusted row counts back, and
 * it may move the cannon too, so the metrics have to be set up again before each sizing. Placement
 * is tested on bare boxes, whose bounding boxes show the position and scale they were given.
 */
#include "board/ITestResPositioner.h"
#include "engine/ui/Menu.h"
#include "tests/board/BoardTest.h"
#include "tests/support/FakeJava.h"

using namespace engine;

namespace {

class PositionerTest : public EngineTest {
protected:
    // Puts back 18 total and 10 visible rows, because a previous sizing may have left other
    // numbers in the shared metrics.
    void SetUpBoard(Size screen, int initRows) {
        director().setScreen(screen, Director::kDefaultDpi);
        m_metrics.SetTotalColumns(11);
        m_metrics.SetTotalRows(18);
        m_metrics.SetVisibleRows(10);
        m_metrics.SetInitRows(initRows);
    }

    static Node* Box(Size size, Point position = {}) {
        Node* node = Node::create();
        node->setContentSize(size);
        node->setPosition(position);
        return node;
    }

    SharedMembers& m_metrics = *SharedMembers::getInstance();
    FakeJava m_java;
};

TEST_F(PositionerTest, ThePuzzleBoardFillsTheSpaceAboveTheCannon) {
    struct Fit {
        float ballWidth, cannonY;
        int totalRows, visibleRows, initRows;
    };
    const struct {
        const char* name;
        Size screen;
        float cannonY;
        int initRows;
        Fit expected;
    } cases[] = {
        {"short: loses a row", {320, 480}, 67.2f, 10, {27.61f, 67.2f, 17, 10, 10}},
        {"nearly fits: the cannon gives way", {320, 480}, 50, 10, {27.83f, 42.43f, 18, 10, 10}},
        {"tall: gains rows", {720, 1280}, 179.2f, 10, {62.61f, 189.04f, 20, 12, 12}},
        {"tall, with a long level", {720, 1280}, 179.2f, 36, {62.61f, 189.04f, 20, 12, 36}},
    };
    for (const auto& [name, screen, cannonY, initRows, expected] : cases) {
        SCOPED_TRACE(name);
        SetUpBoard(screen, initRows);
        Node* cannon = Box({}, {100, cannonY});
        EXPECT_NEAR(ITestResPositioner().GetBallWidth(cannon), expected.ballWidth, 0.01);
        EXPECT_THAT(cannon->getPosition(), IsNear(Point(100, expected.cannonY)));
        EXPECT_EQ(m_metrics.GetTotalRows(), expected.totalRows);
        EXPECT_EQ(m_metrics.GetVisibleRows(), expected.visibleRows);
        EXPECT_EQ(m_metrics.GetInitRows(), expected.initRows);
    }
}

TEST_F(PositionerTest, TheClassicBoardLeavesRoomForTheBannerAndKeepsItsRows) {
    m_java.answer("getBannerHeight", 50);
    SetUpBoard({320, 480}, 10);
    // No cannon is passed for the classic board. On this short screen the height sets the width,
    // so it falls below 320 / 11.5 = 27.83; on the tall one below, the screen's width is the limit
    // again.
    EXPECT_NEAR(ITestResPositioner().GetBallWidth(nullptr), 24.71, 0.01);
    SetUpBoard({720, 1280}, 10);
    EXPECT_NEAR(ITestResPositioner().GetBallWidth(nullptr), 62.61, 0.01);
    EXPECT_EQ(m_metrics.GetTotalRows(), 18);
}

TEST_F(PositionerTest, ArtIsPlacedByItsScaledSize) {
    SetUpBoard({720, 1280}, 10);
    m_metrics.SetBallWidth(60);
    m_metrics.SetTopHeight(1200);
    const ITestResPositioner layout;
    const Node* field = Box({600, 900}, {60, 200});

    Node* cannon = Box({100, 100});
    layout.PositionLevelsCannonFront(cannon);
    EXPECT_THAT(cannon->getBoundingBox().centre(), IsNear(Point(360, 307.5f)));
    EXPECT_NEAR(cannon->getBoundingBox().size.width, 171, 0.01);

    Node* trim = Box({360, 20});
    layout.PositionLevelsGoldTop(trim, field);
    // The trim of 360 by 20 is doubled to span the 720 of the screen, and its height grows with
    // it.
    EXPECT_EQ(trim->getBoundingBox(), Rect(0, 1060, 720, 40));
    layout.PositionLevelsGoldBottom(trim, field);
    EXPECT_EQ(trim->getBoundingBox(), Rect(0, 190, 720, 40));
    // The lower trim is the same art upside down: the y scale is negative, while the bounding box
    // keeps a positive height.
    EXPECT_LT(trim->getScaleY(), 0);

    Menu* menu = Menu::create();
    menu->addChild(Box({40, 40}));
    menu->addChild(Box({60, 40}));
    layout.PositionLevelsBoostMenu(menu, field, 80);
    // The boxes of 40 and 60 stand 10 apart and so take up 110, from -55 to 55. That puts their
    // centres at -35 and 25.
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), Point(-35, 0));
    EXPECT_EQ(menu->getChildren()[1]->getPosition(), Point(25, 0));
}

TEST_F(PositionerTest, EachPieceOfArtHasItsPlace) {
    SetUpBoard({720, 1280}, 10);
    m_metrics.SetBallWidth(60);
    const ITestResPositioner layout;
    Node* field = Box({300, 450}, {60, 200});
    // Doubled to 600 by 900, so that a placement which reads the field's unscaled size misses its
    // expected values.
    field->setScale(2);

    using Placement = std::function<void(Node*)>;
    const auto alone = [&](auto place) -> Placement { return std::bind_front(place, &layout); };
    const auto byField = [&](auto place) -> Placement {
        // The method pointer is captured by copy because it is a parameter of the outer lambda,
        // which has returned by the time the placement runs. The layout and the field outlive the
        // table and can be captured by reference.
        return [&, place](Node* art) { (layout.*place)(art, field); };
    };
    const struct {
        const char* name;
        Placement place;
        Point centre;
        Size size;
    } cases[] = {
        {"close button", alone(&IPositioner::PositionCloseButton), {720, 20}, {40, 20}},
        {"second clouds", alone(&IPositioner::PositionMenuSkyClouds2), {1080, 1100}, {720, 360}},
        {"menu middle", alone(&IPositioner::PositionMenuMiddle), {360, 711.11f}, {720, 360}},
        {"cannon back", alone(&IPositioner::PositionLevelsCannonBack), {360, 30}, {120, 60}},
        {"spin", byField(&IPositioner::PositionMenuSpin1), {239.65f, 362.42f}, {40, 20}},
        {"bottom", byField(&IPositioner::PositionLevelsBottom), {360, 1080}, {720, 360}},
        {"background", byField(&IPositioner::PositionLevelsGameBG), {360, 686}, {720, 1092}},
        {"cannon middle", byField(&IPositioner::PositionLevelsCannonMiddle), {360, 922.5f}, {360, 180}},
        {"right beam, mirrored", byField(&IPositioner::PositionLevelsRightBeam), {-620, 1290}, {2560, 1280}},
        {"second rope", byField(&IPositioner::PositionLevelsRopes2), {540, 1460}, {1440, 720}},
        {"bear", byField(&IPositioner::PositionLevelsBear), {210, 40}, {160, 80}},
        {"giraffe", byField(&IPositioner::PositionLevelsGirrafe), {520, 40}, {160, 80}},
        {"boosts' back", byField(&IPositioner::PositionLevelsBostsBack), {360, 1220}, {720, 360}},
        {"first boost", byField(&IPositioner::PositionLevelsBostCell1), {40, 650}, {80, 40}},
        {"second boost", byField(&IPositioner::PositionLevelsBostCell2), {760, 220}, {80, 40}},
    };
    for (const auto& [name, place, centre, size] : cases) {
        // A new box for each case keeps the scale of one placement out of the next.
        Node* art = Box({40, 20});
        place(art);
        EXPECT_THAT(art->getBoundingBox().centre(), IsNear(centre)) << name;
        // Halving both sizes turns them into points, which is what the matcher compares.
        EXPECT_THAT(art->getBoundingBox().size.centre(), IsNear(size.centre())) << name;
    }
}

}  // namespace
