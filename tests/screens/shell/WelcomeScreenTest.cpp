/*
 * Starts the application up to its menu and follows where each button leads: to the levels, the
 * map, an offer, the classic game or out of the application. Stored values and Java answers steer
 * these ways. Those that the menu needs while it is built are set before the launch, those that a
 * press asks for only before that press. Handlers without a visible button are called directly,
 * partly on FullMenu, which adds the missing buttons.
 */
#include "engine/platform/Audio.h"
#include "engine/render/SpriteFrameCache.h"
#include "levels/LevelsFactory.h"
#include "screens/classic/LevelLayer.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "screens/shell/LevelsMapLayer.h"
#include "screens/shell/ZandrilCrossPromotionScene.h"
#include "services/BubblesClient.h"
#include "tests/screens/shell/ShellTest.h"
#include "tools/drive/soak/CostlyPictures.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

/// The menu with the two buttons that it does not normally show.
class FullMenu : public WelcomeScreen {
public:
    using WelcomeScreen::m_pLogoutButton;
    using WelcomeScreen::m_pSoundButton;

    // The base builds m_pMenu, so it has to run first, and its failure is passed on. The logout
    // button joins the menu under its tag and starts disabled, so that enabling it can be noticed.
    // The sound button is only created, as the test hands it to the handler itself.
    bool init() override {
        if (!WelcomeScreen::init()) return false;
        m_pSoundButton = DefaultBubbleMenuItem::menuWithFileImageNames("logo.png", {});
        m_pLogoutButton = MenuItem::create(nullptr, nullptr, {});
        m_pLogoutButton->setEnabled(false);
        m_pMenu->addChild(m_pLogoutButton, 0, kLogOutItemTag);
        return true;
    }
};

using WelcomeScreenTest = ShellTest;

TEST_F(WelcomeScreenTest, TheLevelsButtonLeadsStraightIntoLevelOneUntilThatIsWon) {
    LaunchToMenu();
    // Neither 0 nor 1 opens the map; the next test shows that 2 does.
    for (const int greatestLevel : {0, 1}) {
        // The pass before has ended in the level, so the menu has to be shown anew.
        show(WelcomeScreen::createScene());
        LevelsFactory::getInstance()->SetGreatestLevel(greatestLevel);
        // Any level other than 1 would do: it shows that the press sets the current level and does
        // not merely find it at 1.
        LevelsFactory::getInstance()->SetCurrentLevel(7);
        ASSERT_TRUE(press("levels_btn"));
        EXPECT_TRUE(Reaches<PuzzleLevelLayer>());
        EXPECT_EQ(LevelsFactory::getInstance()->GetCurrentLevel(), 1);
    }
}

TEST_F(WelcomeScreenTest, TheLevelsButtonLeadsToTheMapOnceALevelIsWon) {
    store().setInt("greatest_level", 2);
    LaunchToMenu();
    ASSERT_TRUE(press("levels_btn"));
    EXPECT_TRUE(Reaches<LevelsMapLayer>());
    EXPECT_EQ(LevelsFactory::getInstance()->GetCurrentLevel(), 1);

    pressKey(KeyCode::Back);
    EXPECT_TRUE(Reaches<WelcomeScreen>());
    // One entry for the launch, the map and the way back together: returning to the menu does not
    // start the loop again.
    EXPECT_EQ(std::ranges::count(m_sounds, "sounds_ogg/loop3.ogg"), 1);
}

TEST_F(WelcomeScreenTest, AStarterOfferComesBeforeTheLevels) {
    store().setInt("greatest_level", 2);
    LaunchToMenu();
    ProvideOffer();
    ASSERT_TRUE(press("levels_btn"));
    // The press is answered only after the button's bounce, and then the offer's picture has to be
    // decoded, so the scene cannot be expected earlier.
    AwaitOffer();
    ASSERT_TRUE(Reaches<ZandrilCrossPromotionScene>());
    EXPECT_THAT(m_java.callsTo("adShown"), ElementsAre("adShown(Other, starter)"));
    // Closing the offer carries on to where the press was leading.
    ASSERT_TRUE(press("close_btn"));
    EXPECT_TRUE(Reaches<LevelsMapLayer>());
}

TEST_F(WelcomeScreenTest, AnOfferIsShownOnlyOnceItsPictureIsDecodedAndNotOnceTheMenuIsLeft) {
    store().setInt("greatest_level", 2);
    LaunchToMenu();
    m_java.answer("hasAdForUnit", true);
    m_java.answer("adForUnit", FakeJavaObject::with({{"promoName", std::string("Other")},
                                                     {"ad", std::string("slow offer")},
                                                     {"ad_image_arr", MakeSlowestPng()}}));
    // While it is decoded, the menu goes on answering, and a second press asks for no second offer.
    ASSERT_TRUE(press("levels_btn"));
    // The first offer is still being decoded, so this press finds the menu waiting; the single
    // adForUnit call below shows that it asked for nothing.
    ASSERT_TRUE(press("levels_btn"));
    EXPECT_TRUE(Running<WelcomeScreen>());
    ASSERT_TRUE(press("classic_btn"));
    // Comes after the menu has been left, so that the offer has every chance to arrive late and
    // wrongly cover the level.
    AwaitOffer();
    EXPECT_TRUE(Reaches<LevelLayer>());
    EXPECT_THAT(m_java.callsTo("adForUnit"), SizeIs(1));
    EXPECT_THAT(m_java.callsTo("adShown"), IsEmpty());
}

TEST_F(WelcomeScreenTest, AnUpdatedInstallationHasOnlyThePlayButton) {
    // Answered before the launch, as the menu chooses its buttons while it is built.
    m_java.answer("isInstallFromUpdate", true);
    LaunchToMenu();
    EXPECT_EQ(findShown("classic_btn"), nullptr);
    EXPECT_LT(centreOnScreen(*findShown("levels_btn")).distanceTo({360, 384}), 0.01);
}

TEST_F(WelcomeScreenTest, TheExitPopupClosesThreeWaysAndLeavesNothingBehind) {
    LaunchToMenu();
    OpenExitPopup();
    // The measure for the end of the test: a popup that was closed but not removed would raise the
    // number of children.
    const std::size_t nodesWhileOpen = Running<WelcomeScreen>()->getChildren().size();
    EXPECT_EQ(findShown("quit_txt"), nullptr);

    // Each pass ends with the popup open again, ready for the next button and at last for the back
    // key.
    for (const char* button : {"no_btn", "x_btn"}) {
        ASSERT_TRUE(press(button));
        runSeconds(0.5);
        EXPECT_EQ(findShown("exit_txt"), nullptr) << button;
        OpenExitPopup();
    }
    // The second press comes while the popup is closing, and opens a new one.
    pressKey(KeyCode::Back);
    // Sent without a pause after the closing key, so the old popup is still on its way out. Half a
    // second later only the new one may be left.
    OpenExitPopup();
    EXPECT_THAT(Running<WelcomeScreen>()->getChildren(), SizeIs(nodesWhileOpen));

    // None of the three ways of closing may have ended the application; only the yes button does.
    EXPECT_FALSE(director().hasEnded());
    ASSERT_TRUE(press("yes_btn"));
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(WelcomeScreenTest, MoreGamesOpensThePageUnlessJavaShowsAnOffer) {
    LaunchToMenu();
    OpenExitPopup();
    // Java has no offer yet, so this press opens the page. The popup stays open and takes the
    // second press.
    ASSERT_TRUE(press("moregames_btn"));
    ProvideOffer();
    ASSERT_TRUE(press("moregames_btn"));
    AwaitOffer();

    // Both counts cover both presses: the first opened the page and asked for no offer, the second
    // did the reverse.
    EXPECT_THAT(m_java.callsTo("moreGamesClicked"), SizeIs(1));
    EXPECT_THAT(m_java.callsTo("adForUnit"), ElementsAre("adForUnit(moregames, true)"));
}

TEST_F(WelcomeScreenTest, ALoginHoldsTheMenuUntilItsAnswer) {
    LaunchToMenu();
    FullMenu& menu = *show(makeInitialised<FullMenu>());

    menu.connectFcebookButtonClicked();
    EXPECT_FALSE(menu.isKeypadEnabled());
    // Stands in for the answer to the login; until it comes the keypad stays off.
    BubblesClient::PostLoginResult(true);
    runSeconds(2);
    EXPECT_TRUE(menu.isKeypadEnabled());
    EXPECT_TRUE(menu.m_pLogoutButton->isEnabled());

    // The answer has to be ready before the call, as the button is expected to be disabled as soon
    // as the handler returns.
    m_java.answer("Logout", true);
    menu.logoffFcebookButtonClicked();
    EXPECT_FALSE(menu.m_pLogoutButton->isEnabled());
}

TEST_F(WelcomeScreenTest, TheSoundHandlerTakesTheMusicWithIt) {
    LaunchToMenu();
    // The handler works on the item it is given, so one made for the purpose is enough for the
    // first switch.
    Running<WelcomeScreen>()->soundOnOffButtonClicked(DefaultBubbleMenuItem::menuWithFileImageNames("logo.png", {}));
    EXPECT_FALSE(store().getBool("isSound", true));
    EXPECT_FALSE(Audio::instance().isMusicPlaying());

    // Sound is off by now, so this second call switches it on again. The menu is made but never
    // shown.
    FullMenu& menu = *makeInitialised<FullMenu>();
    DefaultBubbleMenuItem& toggle = *menu.m_pSoundButton;
    menu.soundOnOffButtonClicked(&toggle);
    EXPECT_TRUE(Audio::instance().isMusicPlaying());
    // The button was made with another picture, so this frame can only come from the handler.
    EXPECT_TRUE(toggle.getNormalImage()->isShowing(SpriteFrameCache::instance().getSpriteFrame("sound_on1.png")));
    EXPECT_EQ(toggle.getAnchorPoint(), Point(0, 1));
    EXPECT_EQ(toggle.getNumberOfRunningActions(), 0);
}

TEST_F(WelcomeScreenTest, RenewingForgetsTheSavedClassicGame) {
    // A saved game in progress, stored before the launch so that there is something to forget.
    store().setBool("game_saved", true);
    store().setInt("curr_score", 900);
    store().setInt("current_life_level", 2);
    LaunchToMenu();
    Running<WelcomeScreen>()->renewButtonClicked();

    EXPECT_FALSE(store().getBool("game_saved"));
    EXPECT_EQ(store().getInt("curr_score"), 0);
    // Back from 2 to the 5 of a new game, while the score returns to 0.
    EXPECT_EQ(store().getInt("current_life_level"), 5);
    EXPECT_TRUE(Reaches<LevelLayer>());
}

}  // namespace
