/*
 * Checks a menu item that pulses at rest, bounces when pressed and clicks aloud, by running the
 * engine for set times and reading the item's scale, box and running actions. The items come from
 * different factories: from a picture file, from frames, with character map text, and with a
 * caption beside an icon.
 */
#include "ui/DefaultBubbleMenuItem.h"

#include "engine/render/CharMapLabel.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "shared/SharedMembers.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr Point kCentre{360, 640};

class DefaultBubbleMenuItemTest : public EngineTest {
protected:
    static SpriteFrame* Frame(float width, float height) {
        return SpriteFrame::create("logo.png", {0, 0, width, height});
    }
};

TEST_F(DefaultBubbleMenuItemTest, APictureFileMakesABreathingItemAThirdOfTheScreenWide) {
    auto* item = show(DefaultBubbleMenuItem::menuWithFileImageNames("logo.png", {}));
    // A third of the 720 wide screen is 240, and the swell adds a tenth, making 264. Samples a
    // second apart alternate between the two ends.
    for (const float width : {240.0f, 264.0f, 240.0f, 264.0f}) {
        EXPECT_NEAR(item->getBoundingBox().size.width, width, 1);
        runSeconds(1);
    }
}

TEST_F(DefaultBubbleMenuItemTest, APressBouncesItAndLeavesItsPicture) {
    auto* item = show(DefaultBubbleMenuItem::menuWithFileImageFrames(Frame(50, 50), Frame(50, 50), 2, 3, {}));
    // The pulse changes the scale too, so it is stopped first. After that only the bounce moves
    // the scale away from 2 by 3.
    item->StopDancing();
    item->SetRestingScale(2, 3);
    item->selected();

    runSeconds(0.15);
    // The bounce reaches 3.3, a tenth above the resting 3. It is still above 3 after 1.35 seconds
    // and is exactly back by 1.45.
    EXPECT_NEAR(item->getScaleY(), 3.3, 0.02);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    runSeconds(1.2);
    EXPECT_GT(item->getScaleY(), 3);
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(item->getScaleX(), 2);
    EXPECT_FLOAT_EQ(item->getScaleY(), 3);
}

TEST_F(DefaultBubbleMenuItemTest, ClicksAloudOnlyWithSoundOn) {
    int clicks = 0;
    show(Menu::create({DefaultBubbleMenuItem::menuWithFileImageNames("logo.png", [&](MenuItem*) { ++clicks; })}));
    tap(kCentre);
    // The drag starts on the item but counts as no click. The two taps make the 2 clicks, and only
    // the first of them, made with sound on, is heard.
    drag(kCentre, {0, 0});
    SharedMembers::getInstance()->SetIfSound(false);
    tap(kCentre);

    EXPECT_EQ(clicks, 2);
    EXPECT_THAT(m_sounds, ElementsAre("sounds_ogg/button.ogg"));
}

TEST_F(DefaultBubbleMenuItemTest, NewFramesRestartOnePulseAndKeepTheCallback) {
    int clicks = 0;
    auto* item = show(DefaultBubbleMenuItem::menuWithFileDoubleImageFrames(
        Frame(50, 50), Frame(10, 10), Frame(50, 50), Frame(10, 10), 1, 1, [&](MenuItem*) { ++clicks; }));
    EXPECT_EQ(item->getNormalImage()->getChildren().front()->getPosition(), Point(25, 25));

    item->changeImageFrames(Frame(80, 40), Frame(80, 40), 2, 2);
    EXPECT_EQ(item->getBoundingBox(), Rect(-80, -80, 160, 80));
    // A second pulse started beside the old one would leave two actions changing the same scale.
    EXPECT_EQ(item->getNumberOfRunningActions(), 1);
    item->activate();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DefaultBubbleMenuItemTest, ACharacterMapTextIsScaledToTheItem) {
    const DefaultBubbleMenuItem::CharMapText text{"level_btn_numbers.png", "level_btn_numbers.png", "42", {60, 88}};
    auto* centred =
        DefaultBubbleMenuItem::menuWithFileImageFramesWithText(Frame(210, 100), Frame(9, 9), 1, 1, {}, text);
    auto* shifted =
        DefaultBubbleMenuItem::menuWithFileImageFramesWithText(Frame(210, 100), Frame(9, 9), 1, 1, {}, text, kWhite);

    auto& front = dynamic_cast<CharMapLabel&>(*centred->getChildByTag(90101));
    EXPECT_EQ(front.getString(), "42");
    EXPECT_FLOAT_EQ(front.getScale(), 0.84f);
    // The text stands in the middle of the 210 by 100 frame. With a colour passed as well, the
    // label tagged 90100 stands 5 to the left of that middle.
    EXPECT_EQ(front.getPosition(), Point(105, 50));
    EXPECT_FLOAT_EQ(shifted->getChildByTag(90100)->getPositionX(), 100);
}

TEST_F(DefaultBubbleMenuItemTest, ATextItemKeepsItsCaptionUnstretchedBesideItsIcon) {
    SpriteFrameCache::instance().addSpriteFramesWithFile("menu_sound.plist");
    auto* item = DefaultBubbleMenuItem::menuWithText("Play", "star_btn_full.png", 0.5f, 0.5f, {});

    EXPECT_FLOAT_EQ(item->getScaleX(), 2.7f);
    // The item's scale multiplies that of its parts, so at 2.7 across the caption needs 1 / 2.7 to
    // be drawn at its natural width.
    EXPECT_FLOAT_EQ(item->Getlabel()->getScaleX() * item->getScaleX(), 1);
    EXPECT_FLOAT_EQ(item->Getl_pIcon()->getScaleY() * item->getScaleY(), 0.5f);
    EXPECT_GT(item->Getlabel()->getPositionX(), item->getContentSize().width / 2);
    EXPECT_EQ(item->getNumberOfRunningActions(), 0);
}

}  // namespace
