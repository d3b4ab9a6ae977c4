/*
 * Shows the level map for a chosen amount of progress and checks where it opens, what its buttons
 * look like and where they lead. Progress goes through the shared LevelsFactory, star counts
 * through the store and platform answers through m_java; the tests set these before ShowMap builds
 * the scene. Buttons are then looked up by name in the running scene, so a level whose page is out
 * of view has none.
 */
#include "screens/shell/LevelsMapLayer.h"

#include <limits>

#include "engine/platform/Audio.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "levels/LevelsFactory.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "screens/shell/ZandrilCrossPromotionScene.h"
#include "tests/screens/shell/ShellTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::SizeIs;

namespace {

class LevelsMapLayerTest : public ShellTest {
protected:
    void SetUp() override { LaunchToMenu(); }

    void ShowMap(int greatestLevel) {
        LevelsFactory::getInstance()->SetGreatestLevel(greatestLevel);
        show(LevelsMapLayer::createScene());
    }

    /// Null unless its page is in view.
    static MenuItem* LevelButton(int level) {
        const std::string name = "level_" + std::to_string(level);
        return dynamic_cast<MenuItem*>(
            Running<LevelsMapLayer>()->findNode([&](const Node& node) { return node.getName() == name; }));
    }

    static bool Shows(int level, const char* frame) {
        return LevelButton(level)->getNormalImage()->isShowing(SpriteFrameCache::instance().getSpriteFrame(frame));
    }

    /// From left to right: * for a full star and - for an empty one.
    static std::string Stars(int level) {
        // Keyed by x, so the map's ordering gives left to right whatever the order of the
        // children.
        std::map<float, char> stars;
        for (Node* child : LevelButton(level)->getChildren()) {
            // Only children above z-order 0 count as stars, and each of these must be a Sprite, as
            // the reference cast throws otherwise. A locked button has none and gives an empty
            // string.
            if (child->getZOrder() <= 0) continue;
            const Texture* picture = dynamic_cast<Sprite&>(*child).getTexture();
            stars[child->getPositionX()] = picture == TextureCache::instance().find("star_btn_full.png") ? '*' : '-';
        }
        std::string row;
        for (const auto& [x, star] : stars) {
            row += star;
        }
        return row;
    }
};

TEST_F(LevelsMapLayerTest, OpensOnThePlayersPlaceWithinTheEndsOfTheTrail) {
    ShowMap(1);
    // Level 1 stays near the bottom edge instead of being centred, because the trail cannot scroll
    // past its start.
    EXPECT_LT(centreOnScreen(*LevelButton(1)).y, 100);

    ShowMap(500);
    EXPECT_NEAR(centreOnScreen(*LevelButton(501)).y, 640, 0.1);

    m_java.answer("getBannerHeight", 100);
    ShowMap(500);
    // A banner of 100 moves the centred level up by half its height, from 640 to 690.
    EXPECT_NEAR(centreOnScreen(*LevelButton(501)).y, 690, 0.1);

    // Progress may run one past the last button: 1700 is then open and in view, and no button 1701
    // is made.
    ShowMap(1701);
    EXPECT_NE(findShown("level_1700"), nullptr);
    EXPECT_TRUE(LevelButton(1700)->isEnabled());
    EXPECT_EQ(LevelButton(1701), nullptr);
}

TEST_F(LevelsMapLayerTest, ShowsStarsOnOpenLevelsAndLocksOnTheRest) {
    for (const int stars : {0, 1, 2, 3}) {
        store().setInt("stars_" + std::to_string(stars + 1), stars);
    }
    ShowMap(5);
    // Level 5 has no count stored here and shows three empty stars, while locked level 6 shows no
    // stars at all. The extra parentheses keep the macro from splitting its arguments at the
    // commas inside the braces.
    EXPECT_THAT((std::vector{Stars(1), Stars(2), Stars(3), Stars(4), Stars(5), Stars(6)}),
                ElementsAre("---", "*--", "**-", "***", "---", ""));
    EXPECT_TRUE(Shows(6, "locked.png"));

    // Pressing the locked level must leave the map up, or the press on level 3 and the current
    // level of 3 below would fail.
    ASSERT_TRUE(press("level_6"));
    ASSERT_TRUE(press("level_3"));
    EXPECT_EQ(LevelsFactory::getInstance()->GetCurrentLevel(), 3);
    EXPECT_TRUE(Reaches<PuzzleLevelLayer>());
}

TEST_F(LevelsMapLayerTest, ADamagedStarCountShowsAsNoneOrAllThree) {
    constexpr int kCounts[] = {std::numeric_limits<int>::min(), -7, 4, std::numeric_limits<int>::max()};
    // The counter lives across the whole loop, so levels 1 to 4 get the four counts in order.
    // Negative counts show as none and counts above 3 as all three.
    for (int level = 1; const int stars : kCounts) {
        store().setInt("stars_" + std::to_string(level++), stars);
    }
    ShowMap(5);
    EXPECT_THAT((std::vector{Stars(1), Stars(2), Stars(3), Stars(4)}), ElementsAre("---", "---", "***", "***"));
}

TEST_F(LevelsMapLayerTest, EachPageHasOneOfTwelveDesigns) {
    // The pairs 28 and 29, and 252 and 253, straddle page boundaries, and at 253 the designs start
    // again. Pages differ in length: twelve equal ones would hold 252 / 12 = 21 levels each and
    // put level 28 on the second design.
    const std::pair<int, const char*> cases[] = {
        {28, "fenick1.png"}, {29, "fenick2.png"}, {57, "fenick3.png"}, {252, "fenick12.png"}, {253, "fenick1.png"}};
    for (const auto& [level, frame] : cases) {
        // The level under test is also the greatest one, which keeps it open; a locked button
        // would show locked.png instead.
        ShowMap(level);
        EXPECT_TRUE(Shows(level, frame)) << level;
    }
}

TEST_F(LevelsMapLayerTest, ScrollsFromAButtonThroughReusedPages) {
    ShowMap(100);
    // Serves as a marker: if the drag that starts on button 100 counted as a press, the current
    // level would no longer be 1.
    LevelsFactory::getInstance()->SetCurrentLevel(1);
    const Point button = centreOnScreen(*LevelButton(100));
    drag(button, button + Point(0, 400));
    for (int fling = 0; fling < 8; ++fling) {
        drag({30, 200}, {30, 1000});
        runSeconds(1);
    }

    EXPECT_EQ(LevelsFactory::getInstance()->GetCurrentLevel(), 1);
    EXPECT_EQ(LevelButton(100), nullptr);
    ASSERT_NE(findShown("level_1"), nullptr);
    // Two levels above the button is the node that holds the pages; it still has just two after
    // all the scrolling.
    EXPECT_THAT(LevelButton(1)->getParent()->getParent()->getChildren(), SizeIs(2));
}

TEST_F(LevelsMapLayerTest, TheTopButtonsSwitchTheSettingsRateAndGoBack) {
    ShowMap(5);
    ASSERT_TRUE(press("music_btn"));
    EXPECT_FALSE(Audio::instance().isMusicPlaying());
    // The default of true means this passes only if false was really stored.
    EXPECT_FALSE(store().getBool("isMusic", true));
    ASSERT_TRUE(press("music_btn"));
    ASSERT_TRUE(press("sound_btn"));
    // Music was switched back on before the sound went off, so this shows that the two settings
    // are independent.
    EXPECT_TRUE(Audio::instance().isMusicPlaying());
    EXPECT_FALSE(store().getBool("isSound", true));

    m_java.clearCalls();
    ASSERT_TRUE(press("rate_btn"));
    ASSERT_TRUE(press("back_btn"));
    EXPECT_TRUE(Reaches<WelcomeScreen>());
    EXPECT_THAT(m_java.calls(), IsSupersetOf({"rateUsClicked()", "hideAdPopup()", "removeAds()"}));
}

TEST_F(LevelsMapLayerTest, AnUpdatedInstallationAsksAboutExitingInsteadOfGoingBack) {
    m_java.answer("isInstallFromUpdate", true);
    ShowMap(5);
    EXPECT_EQ(findShown("back_btn"), nullptr);
    OpenExitPopup();
    ASSERT_TRUE(press("no_btn"));
    // Gives the popup time to close before it is opened again.
    runSeconds(0.5);

    OpenExitPopup();
    ProvideOffer();
    ASSERT_TRUE(press("moregames_btn"));
    AwaitOffer();
    ASSERT_TRUE(Reaches<ZandrilCrossPromotionScene>());
    // Back from the promotion returns to the map, not to the menu, so the popup can be opened a
    // third time.
    pressKey(KeyCode::Back);
    ASSERT_TRUE(Reaches<LevelsMapLayer>());

    OpenExitPopup();
    ASSERT_TRUE(press("yes_btn"));
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(LevelsMapLayerTest, OnlyAWinOfTheGreatestLevelOpensTheNext) {
    ShowMap(5);
    LevelsFactory& levels = *LevelsFactory::getInstance();
    // A repeated win of level 3 and a loss on level 5 both leave the greatest level at 5; only the
    // win on 5 raises it to 6. OnGameEnd is not told the level, so the current level is set first.
    for (const auto& [level, won, greatest] : {std::tuple{3, true, 5}, {5, false, 5}, {5, true, 6}}) {
        levels.SetCurrentLevel(level);
        Running<LevelsMapLayer>()->OnGameEnd(won);
        EXPECT_EQ(levels.GetGreatestLevel(), greatest);
    }
    // Both wins submit their level number, even the one that opens nothing new, and the loss
    // submits nothing.
    EXPECT_THAT(m_java.callsTo("submitScore"), ElementsAre("submitScore(3)", "submitScore(5)"));
}

}  // namespace
