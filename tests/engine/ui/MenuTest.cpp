/*
 * Taps, presses and drags at screen points, then checks which items of a menu reported a click or
 * which picture they show. Items append their names to m_clicks through the callback that item()
 * gives them, so the order of clicks can be compared as a list. Item positions are offsets from
 * kCentre, where the menus have their origin.
 */
#include "engine/ui/Menu.h"

#include "engine/scene/InputDispatcher.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr Point kCentre{360, 640};

class MenuTest : public EngineTest {
protected:
    static Sprite* square() {
        Sprite* sprite = Sprite::create();
        sprite->setContentSize({100, 100});
        return sprite;
    }

    MenuItem* item(const std::string& name, Point position, Sprite* selected = nullptr) {
        MenuItem* made = MenuItem::create(square(), selected, [this, name](MenuItem*) { m_clicks.push_back(name); });
        made->setPosition(position);
        return made;
    }

    InputDispatcher& m_input = InputDispatcher::instance();
    std::vector<std::string> m_clicks;
};

TEST_F(MenuTest, ClicksTheTopmostItemThatIsVisibleAndEnabled) {
    MenuItem* middle = item("middle", {});
    MenuItem* top = item("top", {});
    // The null entry checks that a gap in the list does no harm to the items around it.
    Menu* menu = show(Menu::create({item("bottom", {}), nullptr, middle, top}));

    tap(kCentre);
    top->setVisible(false);
    tap(kCentre);
    middle->setEnabled(false);
    tap(kCentre);
    // The squares reach 50 from their centre, so 51 is just outside the bottom item, which is
    // still enabled here.
    tap(kCentre + Point(51, 0));
    menu->setEnabled(false);
    tap(kCentre);

    EXPECT_THAT(m_clicks, ElementsAre("top", "middle", "bottom"));
}

TEST_F(MenuTest, ThePressFollowsTheFinger) {
    Sprite* selected = square();
    MenuItem* left = item("left", {}, selected);
    show(Menu::create({left, item("right", {200, 0})}));

    m_input.touchBegan(kCentre);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(left->getNormalImage()->isVisible());
    // The left item covers -50 to 50 and the right one 150 to 250, so 100 lies in the gap between
    // them.
    m_input.touchMoved(kCentre + Point(100, 0));
    EXPECT_FALSE(selected->isVisible());
    m_input.touchEnded(kCentre + Point(100, 0));
    EXPECT_THAT(m_clicks, IsEmpty());

    drag(kCentre, kCentre + Point(200, 0));
    EXPECT_THAT(m_clicks, ElementsAre("right"));
}

TEST_F(MenuTest, OneSpriteServesAsBothPicturesAndCanBeSetAgain) {
    Sprite* picture = square();
    MenuItem* both = item("both", {});
    // Setting the same sprite twice must leave it as a single child, visible in the pressed state
    // too.
    both->setImages(picture, picture);
    both->setImages(picture, picture);
    show(Menu::create({both}));

    m_input.touchBegan(kCentre);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_THAT(both->getChildren(), ElementsAre(picture));
}

TEST_F(MenuTest, ACallbackMayDestroyItsMenu) {
    Layer* layer = show(Layer::create());
    // The callback removes the menu while that menu is still handling the tap, so the item must
    // survive until its own callback has returned.
    layer->addChild(
        Menu::create({MenuItem::create(square(), nullptr, [=](MenuItem*) { layer->removeAllChildren(); })}));
    runFrames(1);

    tap(kCentre);
    EXPECT_THAT(layer->getChildren(), IsEmpty());
}

}  // namespace
