/*
 * Opens the screen that asks for a rating, then presses its stars, buttons and keys and checks
 * what follows. Results are read in three places: the pictures shown by the items, the calls that
 * the fake Java side has recorded, and the setting show_rating_scene. Most tests end at the final
 * screen, which slides in after a choice, so the order of pressing, running time and looking
 * decides what a check sees.
 */
#include "screens/shell/RatingLayer.h"

#include "engine/render/SpriteFrameCache.h"
#include "screens/shell/FinalScene.h"
#include "tests/screens/shell/ShellTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RatingLayerTest : public ShellTest {
protected:
    RatingLayer* Open() {
        // Cleared before the screen is shown, not after, so that the screen's own trackScreen call
        // is still recorded while those of an earlier pass are dropped.
        m_java.clearCalls();
        return show(RatingLayer::create(true, 21));
    }

    // Compares the item's normal picture with the cached frame. The item must exist in the running
    // scene, as the result of Find is used unchecked.
    static bool Shows(const std::string& item, const char* frame) {
        return Find<MenuItem>(item)->getNormalImage()->isShowing(SpriteFrameCache::instance().getSpriteFrame(frame));
    }

    /// Such as "***..".
    static std::string Stars() {
        std::string stars;
        for (int star = 1; star <= RatingLayer::kStarCount; ++star) {
            stars += Shows("star_" + std::to_string(star), "rating_star_full.png") ? '*' : '.';
        }
        return stars;
    }

    // Waits up to two seconds for the slide to end. A failed assertion in here leaves only this
    // helper, and the calling test goes on.
    void ExpectFinalScene() {
        ASSERT_TRUE(Reaches<FinalScene>());
        EXPECT_EQ(Number("score"), "42");
    }
};

TEST_F(RatingLayerTest, ATapFillsTheStarsUpToItAndLeavesThemInPlace) {
    Open();
    EXPECT_EQ(Stars(), ".....");
    ASSERT_TRUE(press("star_3"));
    EXPECT_EQ(Stars(), "***..");
    ASSERT_TRUE(press("star_1"));
    EXPECT_EQ(Stars(), "*....");

    // Gives any movement started by the presses time to end before the places are measured.
    runSeconds(0.5);
    for (int star = 1; star <= RatingLayer::kStarCount; ++star) {
        const Point centre = centreOnScreen(*Find("star_" + std::to_string(star)));
        // Star 3 stands in the middle: star 1 is expected at 360 - 2 * 120.2 = 119.6 and star 5 at
        // 600.4.
        EXPECT_NEAR(centre.x, 360 + (star - 3) * 120.2, 0.1) << star;
        EXPECT_NEAR(centre.y, 791.25, 0.1) << star;
    }
}

TEST_F(RatingLayerTest, ItsButtonsStayApartOnATallScreen) {
    director().setScreen({720, 1560}, 320);
    Open();
    EXPECT_LT(Find("rate_btn")->getBoundingBox().right(), Find("skip_btn")->getBoundingBox().left());
}

TEST_F(RatingLayerTest, FiveStarsOpenTheStoreAtOnce) {
    Open();
    ASSERT_TRUE(press("star_5") && press("rate_btn"));
    EXPECT_THAT(m_java.calls(),
                ElementsAre("trackScreen(RatingScreen)", "rateUsClicked()", "trackEvent(Ratings, Rate, Stars, 5)"));
    // The fallback is the opposite of the expected value, so a setting that was never stored fails
    // too.
    EXPECT_FALSE(store().getBool("show_rating_scene", true));
    // Has to be read before ExpectFinalScene, which waits until the transition is over; after that
    // there is no incoming edge.
    EXPECT_EQ(IncomingEdge(), Edge::Right);
    ExpectFinalScene();
}

TEST_F(RatingLayerTest, FewerStarsOnlyTurnTheGearForTwoSeconds) {
    // -10000 is the number reported when the button is pressed with no star chosen.
    for (const int stars : {4, -10000}) {
        // The pass before has left this false, which would hide a second pass that stores nothing.
        store().setBool("show_rating_scene", true);
        Open();
        if (stars == 4) {
            ASSERT_TRUE(press("star_4"));
        }
        ASSERT_TRUE(press("rate_btn"));
        runSeconds(1.9);
        ASSERT_TRUE(Running<RatingLayer>());
        // A turn of 100 degrees a second gives 190 after 1.9 seconds; the 4 degrees allow for 0.04
        // seconds of frame timing.
        EXPECT_NEAR(findShown("gear")->getRotation(), 190, 4);
        EXPECT_FALSE(findShown("star_1") || findShown("skip_btn"));

        ExpectFinalScene();
        EXPECT_THAT(m_java.callsTo("rateUsClicked"), IsEmpty());
        EXPECT_THAT(m_java.callsTo("trackEvent"),
                    ElementsAre(fmt::format("trackEvent(Ratings, Rate, Stars, {})", stars)));
        EXPECT_FALSE(store().getBool("show_rating_scene", true));
    }
}

TEST_F(RatingLayerTest, TheBackKeyAtTheEndOfTheWaitBringsOneFinalScreen) {
    Open();
    ASSERT_TRUE(press("rate_btn"));
    // A tenth of a second before the wait ends, so the key and the end of the wait both have cause
    // to open the final screen.
    runSeconds(1.9);
    pressKey(KeyCode::Back);
    runSeconds(1);
    ExpectFinalScene();
    // With one final screen on the stack, popping it uncovers the rating screen; a second one
    // would show here instead.
    director().popScene();
    EXPECT_TRUE(Reaches<RatingLayer>());
}

TEST_F(RatingLayerTest, TheBoxIsTickedWhileTheScreenIsNotToBeShownAgain) {
    Open();
    EXPECT_TRUE(Shows("check_box", "unchecked.png"));
    ASSERT_TRUE(press("check_box"));
    EXPECT_TRUE(Shows("check_box", "checked.png"));
    EXPECT_FALSE(store().getBool("show_rating_scene", true));

    // A newly created screen has to take the state of its box from the store.
    Open();
    EXPECT_TRUE(Shows("check_box", "checked.png"));
    ASSERT_TRUE(press("check_box"));
    EXPECT_TRUE(Shows("check_box", "unchecked.png"));
    ASSERT_TRUE(press("skip_btn"));
    ExpectFinalScene();
    EXPECT_TRUE(store().getBool("show_rating_scene", false));
}

TEST_F(RatingLayerTest, DirectionKeysWalkTheItemsOnceThereIsAMarker) {
    using enum KeyCode;
    RatingLayer* screen = Open();
    // Without a marker Select has nothing to press, so the stars stay empty.
    screen->onKeyPressed(Select);
    EXPECT_EQ(Stars(), ".....");

    screen->AddSelectionMarker();
    // Each pair is a key and the item that should be marked afterwards, starting from where the
    // pair before has left the marker.
    const std::pair<KeyCode, std::string> steps[] = {
        {ArrowRight, "star_5"},  {ArrowLeft, "star_4"},    {DpadDown, "rate_btn"},
        {DpadRight, "skip_btn"}, {ArrowDown, "check_box"}, {ArrowLeft, "check_box"},
        {DpadUp, "rate_btn"},    {ArrowUp, "star_5"},      {DpadLeft, "star_4"},
    };
    for (const auto& [key, expected] : steps) {
        // The key is sent twice and must count once. If the second ArrowLeft from star_5 were
        // obeyed, the marker would end on star_3 and star_4 would not be enlarged.
        screen->onKeyPressed(key);
        // The marker is still on its way, or at the end of a row.
        screen->onKeyPressed(key);
        runSeconds(0.35);
        for (const char* name : {"star_4", "star_5", "rate_btn", "skip_btn", "check_box"}) {
            const auto* item = Find<DefaultBubbleMenuItem>(name);
            // Items have scales of their own, so the growth is measured against the original one:
            // 1.1 under the marker, 1 elsewhere.
            EXPECT_NEAR(item->getScale() / item->Getm_fOrigscale_x(), name == expected ? 1.1 : 1, 0.001)
                << name << " when the marker should be on " << expected;
        }
    }
    screen->onKeyPressed(Select);
    EXPECT_EQ(Stars(), "****.");
}

}  // namespace
