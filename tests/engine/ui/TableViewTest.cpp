/*
 * Scrolls a table by offset, finger and wheel, and checks which cells exist, where the content
 * comes to rest and which buttons were pressed. The fixture is the table's data source: the table
 * asks it for cells, and each cell's button writes its index to m_clicks. The offset is 0 at the
 * first cell and grows more negative towards the last one. Gliding and springing need time, so the
 * tests run the engine between a gesture and its check.
 */
#include "engine/ui/TableView.h"

#include "engine/scene/InputDispatcher.h"
#include "engine/ui/Menu.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A view 1000 high over fifty cells 400 high, each of them one large button.
class TableViewTest : public EngineTest, public TableViewDataSource {
protected:
    // 1000 - 20000 = -19000, the offset at which the last cell ends exactly at the edge of the
    // view.
    static constexpr float kLowestOffset = 1000 - 50 * 400;

    // The table calls back into this fixture, so it is made here, when the counters are already
    // initialised.
    void SetUp() override { m_table = show(TableView::create(*this, {720, 1000})); }

    int getCellCount() const override { return 50; }
    Size getCellSize() const override { return {720, 400}; }
    RefPtr<Node> makeCell(TableView& table, int index) override {
        // A null result means that no used cell is waiting. New cells are counted in that case
        // alone, which is how the tests see reuse.
        RefPtr<Node> cell = table.dequeueCell();
        if (!cell) {
            cell = make<Node>();
            ++m_cellsMade;
        }
        MenuItem* button = MenuItem::create(nullptr, nullptr, [this, index](MenuItem*) { m_clicks.push_back(index); });
        button->setContentSize(getCellSize());
        Menu* menu = Menu::create({button});
        menu->setPosition(getCellSize().centre());
        // A reused cell still holds the button of its former index, which would report the wrong
        // number.
        cell->removeAllChildren();
        cell->addChild(menu);
        return cell;
    }

    float offset() const { return m_table->getContentOffset().y; }
    std::vector<int> cellsInView() const {
        std::vector<int> indices;
        for (int index = 0; index < getCellCount(); ++index) {
            if (m_table->getCell(index)) indices.push_back(index);
        }
        return indices;
    }

    InputDispatcher& m_input = InputDispatcher::instance();
    TableView* m_table = nullptr;
    int m_cellsMade = 0;
    std::vector<int> m_clicks;
};

TEST_F(TableViewTest, KeepsOnlyTheCellsInViewAndReusesTheOthers) {
    EXPECT_THAT(cellsInView(), ElementsAre(0, 1, 2));
    // The view now shows 4100 to 5100 of the content. Cell 10 covers 4000 to 4400 and cell 12
    // covers 4800 to 5200, so both are partly in view.
    m_table->setContentOffset({0, -4100});
    EXPECT_THAT(cellsInView(), ElementsAre(10, 11, 12));
    m_table->setContentOffset({0, kLowestOffset});
    EXPECT_THAT(cellsInView(), ElementsAre(47, 48, 49));
    EXPECT_EQ(m_cellsMade, 3);
}

TEST_F(TableViewTest, AShakyTapPressesButNotWhereTheCellIsClipped) {
    // The finger slips by about 9 units, which still counts as a tap on cell 1, at 400 to 800.
    drag({300, 500}, {305, 492});
    // Cell 2 reaches from 800 to 1200, but the view ends at 1000, so this point is on its hidden
    // part.
    tap({300, 1100});

    EXPECT_THAT(m_clicks, ElementsAre(1));
    EXPECT_EQ(offset(), 0);
}

TEST_F(TableViewTest, ADragFromAButtonScrollsAndPressesNothing) {
    m_input.touchBegan({300, 700});
    m_input.touchMoved({350, 500});
    // The finger rests before it lifts, so no fling follows and the content stays where it was
    // dragged, 200 down and not sideways.
    runSeconds(0.5);
    m_input.touchEnded({350, 500});
    runSeconds(1);

    EXPECT_LT(m_table->getContentOffset().distanceTo({0, -200}), 0.01);
    EXPECT_THAT(m_clicks, IsEmpty());
}

TEST_F(TableViewTest, AFlingGlidesOnUntilATapCatchesIt) {
    drag({300, 900}, {300, 400});
    runSeconds(0.2);
    // The finger moved 500, so anything beyond that comes from the glide.
    EXPECT_LT(offset(), -600);

    tap({300, 500});
    const float caught = offset();
    runSeconds(1);
    EXPECT_EQ(offset(), caught);
    EXPECT_THAT(m_clicks, IsEmpty());
}

TEST_F(TableViewTest, SpringsBackFromEitherEndUnlessItCannotBounce) {
    drag({300, 400}, {300, 900});
    EXPECT_GT(offset(), 100);
    runSeconds(2);
    EXPECT_EQ(offset(), 0);

    // The drag ends 100 short of the end, at -18900, so the glide has to carry the content over
    // the end before it springs back.
    m_table->setContentOffset({0, kLowestOffset + 600});
    drag({300, 900}, {300, 400});
    runSeconds(3);
    EXPECT_EQ(offset(), kLowestOffset);

    m_table->setBounceable(false);
    drag({300, 900}, {300, 400});
    // Checked without running any time: the content must not leave its end even for a moment.
    EXPECT_EQ(offset(), kLowestOffset);
}

TEST_F(TableViewTest, TheWheelScrollsOnlyOverTheView) {
    m_input.scroll({300, 1100}, 3);
    runSeconds(3);
    EXPECT_EQ(offset(), 0);

    m_input.scroll({300, 500}, 3);
    runSeconds(3);
    const float up = offset();
    EXPECT_LT(up, -300);
    m_input.scroll({300, 500}, -1);
    runSeconds(3);
    // Three steps one way and one step back leave two thirds of the distance.
    EXPECT_NEAR(offset(), up * 2 / 3, 5);
}

TEST_F(TableViewTest, AScrollViewZoomsAboutItsMiddleUpToItsLimit) {
    struct Magnifier : ScrollView {
        Magnifier() : ScrollView({100, 100}) { m_maxZoomScale = 3; }
    };
    const auto view = make<Magnifier>();
    view->getContainer()->setContentSize({100, 100});

    view->setZoomScale(5);
    // The scale 5 is held at 3, so the side grows from 100 to 300 and sticks out by 100 on each
    // side of the view. Below, 0 is raised to 1.
    EXPECT_EQ(view->getContainer()->getBoundingBox(), Rect(-100, -100, 300, 300));
    view->setZoomScale(0);
    EXPECT_EQ(view->getContainer()->getBoundingBox(), Rect(0, 0, 100, 100));
}

}  // namespace
