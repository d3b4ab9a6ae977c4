#include "board/ITestResPositioner.h"
#include "engine/ui/Menu.h"
#include "tests/board/BoardTest.h"
#include "tests/support/FakeJava.h"

using namespace engine;

namespace {

class PositionerTest : public EngineTest {
protected:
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
    EXPECT_EQ(trim->getBoundingBox(), Rect(0, 1060, 720, 40));
    layout.PositionLevelsGoldBottom(trim, field);
    EXPECT_EQ(trim->getBoundingBox(), Rect(0, 190, 720, 40));
    EXPECT_LT(trim->getScaleY(), 0);

    Menu* menu = Menu::create();
    menu->addChild(Box({40, 40}));
    menu->addChild(Box({60, 40}));
    layout.PositionLevelsBoostMenu(menu, field, 80);
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), Point(-35, 0));
    EXPECT_EQ(menu->getChildren()[1]->getPosition(), Point(25, 0));
}

}  // namespace
