// What the puzzle screen can do but has no button or timer for. The tests call what those would.

#include "engine/action/Actions.h"
#include "engine/platform/FileSystem.h"
#include "services/BubblesClient.h"
#include "services/Dpad.h"
#include "tests/screens/puzzle/PuzzleTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class BombTest : public PuzzleTest {
protected:
    static constexpr const char* kShop = "bombs_shop_popUp.json";

    // The stock is stored as JSON, for example {"count":2}, before the level opens. The label is
    // then handed over and the game started anew, and the wait lets the start finish so that the
    // field takes touches.
    void StartWithBombs(int count) {
        Store().setString("1_boost", fmt::format(R"({{"count":{}}})", count));
        OpenLevel(2);
        m_label = Label::create("", "", 20);
        Bombs().createbomb(m_label);
        Screen().newGameButtonClicked();
        runSeconds(kStartSeconds);
    }

    // Fetched from the current screen on each call, because opening a level replaces the screen
    // and with it the boost.
    static BombBoost& Bombs() { return Screen().GetBombs(); }
    static bool IsArmed() { return Rules().GetCurrentBoost() == BoostTypes::Bomb; }

    // Made by the test and only handed to the boost, so the test holds a reference of its own to
    // read the count from.
    RefPtr<Label> m_label;
};

TEST_F(BombTest, WithoutAStockAPressDoesNothing) {
    OpenLevel(2);
    // Until createbomb has run, a press has no effect at all. Afterwards, with no bombs in stock,
    // the same press opens the shop, even though the label is null.
    Bombs().OnBoostClicked();
    EXPECT_FALSE(IsArmed());
    EXPECT_TRUE(ShowsNoPopup());

    Bombs().createbomb(nullptr);
    Bombs().OnBoostClicked();
    EXPECT_TRUE(ShowsPopup(kShop));
    runSeconds(kSlideSeconds);
    Press("exit_btn");
    // Closing the shop must give the field its touches back.
    EXPECT_TRUE(TapShoots());
}

TEST_F(BombTest, ASecondPressTakesTheBombBackAndItsSparksGo) {
    StartWithBombs(2);
    // Taken before arming, so that the nodes added by the sparks can be seen to come and, after
    // the second press, to go.
    const size_t nodes = Screen().getChildren().size();
    Bombs().OnBoostClicked();
    runSeconds(1);
    EXPECT_TRUE(IsArmed());
    EXPECT_EQ(m_label->getString(), "1");
    EXPECT_EQ(Script("get FirstTimeUseBomb"), "false\n");
    EXPECT_GT(Screen().getChildren().size(), nodes);

    // The second press disarms and returns the bomb to the stock, so the label goes from 1 back to
    // 2.
    Bombs().OnBoostClicked();
    runSeconds(3);
    EXPECT_FALSE(IsArmed());
    EXPECT_EQ(m_label->getString(), "2");
    EXPECT_EQ(Screen().getChildren().size(), nodes);
}

TEST_F(BombTest, AFiredBombBurstsAndCannotBeTakenBack) {
    StartWithBombs(1);
    Bombs().OnBoostClicked();
    runSeconds(0.5);
    tap(kOnTheBoard);
    // Once the bomb is in the air, the press that would otherwise take it back must not refund it:
    // both label and store stay at 0.
    Bombs().OnBoostClicked();
    runSeconds(3);
    EXPECT_EQ(m_label->getString(), "0");
    // The pattern allows spaces after the colon, so the check does not depend on how the JSON is
    // laid out.
    EXPECT_THAT(Store().getString("1_boost"), testing::ContainsRegex(R"("count":\s*0)"));
    EXPECT_EQ(PuzzleLevelLayer::bombsUsed, 1);
    EXPECT_GT(Rules().GetScore(), 0);
}

TEST_F(BombTest, AnArmedBombComesBackWithAReplayAndOnLeaving) {
    StartWithBombs(1);
    Bombs().OnBoostClicked();
    // A replay gives back a bomb that was armed but not fired. Leaving the screen, tested below,
    // does the same and also writes it to the store.
    Screen().newGameButtonClicked();
    EXPECT_FALSE(IsArmed());
    EXPECT_EQ(m_label->getString(), "1");

    runSeconds(kStartSeconds);
    Bombs().OnBoostClicked();
    ASSERT_TRUE(IsArmed());
    Back();
    ASSERT_TRUE(ShowsScreen("LevelsMapLayer"));
    EXPECT_THAT(Store().getString("1_boost"), testing::ContainsRegex(R"("count":\s*1)"));
}

TEST_F(BombTest, TheShopRewardsOneSuccessfulLogin) {
    StartWithBombs(0);
    // The failed login comes first and must leave both the stock and the flag untouched, so that
    // the reward can still be earned in the second round.
    for (const bool succeeds : {false, true}) {
        Bombs().onPlusbombsCLicked();
        runSeconds(kSlideSeconds);
        Press("fb_price_btn");
        BubblesClient::PostLoginResult(succeeds);
        // The frames give the game time to pick up the posted login result.
        runFrames(2);
        EXPECT_EQ(m_label->getString(), succeeds ? "5" : "0");
        EXPECT_EQ(Store().getBool("gotbombs"), succeeds);
    }
    Bombs().onPlusbombsCLicked();
    runSeconds(kSlideSeconds);
    EXPECT_TRUE(ShowsPopup(kShop));
    // After the reward, gotbombs is set and the shop opens without its login button, so five bombs
    // are given once.
    EXPECT_EQ(findShown("fb_price_btn"), nullptr);
}

TEST_F(BombTest, ALoginThatEndsOnAnotherScreenGivesNothing) {
    StartWithBombs(0);
    Bombs().onPlusbombsCLicked();
    runSeconds(kSlideSeconds);
    Press("fb_price_btn");
    // Opening the level again replaces the screen whose shop asked for the login, so the answer
    // arrives with nobody left to reward.
    OpenLevel(2);
    BubblesClient::PostLoginResult(true);
    runFrames(2);
    EXPECT_FALSE(Store().getBool("gotbombs"));
}

TEST_F(BombTest, ABombOfTheResultsFliesAndComesBackHidden) {
    OpenLevel(2);
    WinWith(0);
    std::vector<ActionPtr> steps;
    // Without a sprite no steps are added, so the caller's list stays as it was.
    Screen().BombToChestInPopUp(steps, nullptr);
    EXPECT_THAT(steps, IsEmpty());

    const RefPtr<Sprite> bomb = Sprite::createWithSpriteFrameName("bomb.png");
    // The sprite joins the parent of the results' next button before its steps are built and run.
    findShown("next_btn")->getParent()->addChild(bomb);
    Screen().BombToChestInPopUp(steps, bomb);
    Screen().runAction(sequence(steps));
    runSeconds(0.7);
    // At 0.7 seconds the bomb is beyond the left edge. By 1.0 it is back at a positive x but
    // hidden.
    EXPECT_LT(bomb->getPositionX(), 0);
    runSeconds(0.3);
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_GT(bomb->getPositionX(), 0);
}

using DormantTest = PuzzleTest;

TEST_F(DormantTest, TheCrossPromotionButtonWaitsForAnOfferAndOpensItOnce) {
    OpenLevel(1);
    // Calls updateCP from a timer under the screen's own timer name, so the test can later see
    // whether the screen stopped it.
    Screen().schedule(PlayScreen::kCrossPromotionTimer, {}, [](float) { Screen().updateCP(); });
    runFrames(3);
    // With no offer to be had, the timer goes on asking and no button appears.
    EXPECT_EQ(findShown("offer_btn"), nullptr);

    const std::string picture = FileSystem::instance().read("menu_btn.png").value();
    m_java.answer("hasAdForUnit", true);
    m_java.answer("adForUnit", FakeJavaObject::with({{"promoName", std::string("Other")},
                                                     {"ad", std::string("offer")},
                                                     {"ad_image_arr", picture},
                                                     {"button", std::string("offer button")},
                                                     {"button_image_arr", picture}}));
    // Its pictures are decoded while the game goes on.
    Script("wait 0.1\nnet 5");
    runSeconds(kSlideSeconds);
    EXPECT_THAT(m_java.callsTo("adShown"), ElementsAre("adShown(Other, button)"));
    // The timer ends once the offer is on screen, so it is announced a single time.
    EXPECT_FALSE(Screen().isScheduled(PlayScreen::kCrossPromotionTimer));

    Press("menu_btn");
    // The open menu keeps this press from the offer. After Back closes it, two presses open the
    // offer just once.
    Press("offer_btn");
    EXPECT_THAT(m_java.callsTo("showButtonAd"), IsEmpty());
    Back();
    Press("offer_btn");
    Press("offer_btn");
    EXPECT_THAT(m_java.callsTo("showButtonAd"), ElementsAre("showButtonAd(Other, button)"));
}

TEST_F(DormantTest, ADpadKeyIsTakenOnlyByThePollAndChangesNothing) {
    OpenLevel(1);
    const std::string before = Script("state");
    dpadChanged.Post({.dpadType = 0, .dpadValue = 1});
    runFrames(2);
    // The value is still waiting after two frames, so nothing on the screen took it by itself.
    // Take also empties the slot for the loop below.
    EXPECT_NE(dpadChanged.Take(), nullptr);

    // Each of these types, negative or not, is taken by the poll and leaves the state text
    // unchanged.
    for (const int type : {-1, 0, 4, 5}) {
        dpadChanged.Post({.dpadType = type, .dpadValue = 1});
        Screen().DpadChanged();
        EXPECT_EQ(dpadChanged.Take(), nullptr);
    }
    runSeconds(1);
    EXPECT_EQ(Script("state"), before);
}

TEST_F(DormantTest, AChosenStarOfTheRatingPromptLightsThoseBeforeIt) {
    Script("open menu");
    Layer& screen = *Director::instance().getRunningScreen();
    RatingPrompt prompt(screen, {.rate = "rate_btn", .later = "later_btn", .close = ""}, {});
    // The prompt has just added its popup, so the popup is the last child of the screen.
    auto& popup = dynamic_cast<BasePopUp&>(*screen.getChildren().back());

    prompt.userChooseStars(popup.getChildByTag(10002), TouchEventType::Ended);
    // A touch that only begins must not choose. If it did, the fifth star would light 10003 as
    // well.
    prompt.userChooseStars(popup.getChildByTag(10005), TouchEventType::Began);
    EXPECT_TRUE(popup.getChildByTag(10002)->isVisible());
    EXPECT_FALSE(popup.getChildByTag(10003)->isVisible());
}

TEST_F(DormantTest, TheHandlersWithoutButtonsReachTheirServices) {
    OpenLevel(1);
    // Drops the calls made while the level opened, so that the list below holds the handlers'
    // calls alone and in order.
    m_java.clearCalls();
    Screen().rateButtonClicked();
    Screen().moreGamesButtonClicked();
    // Only the end of a touch counts: two events lead to one showLeaderBoard call.
    Screen().onGameCenterClicked(TouchEventType::Began);
    Screen().onGameCenterClicked(TouchEventType::Ended);
    EXPECT_THAT(m_java.calls(), ElementsAre("rateUsClicked()", "moreGamesClicked()", "showLeaderBoard()"));
}

TEST_F(DormantTest, TheSightTakesABallsColour) {
    OpenLevel(1);
    Screen().getEyesightPicutre(BallColor::Yellow);
    const auto& sight = dynamic_cast<Sprite&>(*Screen().GetTarget());
    EXPECT_EQ(sight.getTextureRect(), Sprite::createWithSpriteFrameName("eyesight_4.png")->getTextureRect());
    // The sight is scaled to two ball widths, whatever the size of its picture.
    EXPECT_FLOAT_EQ(sight.getBoundingBox().size.width, 2 * BallWidth());
}

TEST_F(DormantTest, TheMusicHandlerWorksWithOrWithoutAnItem) {
    OpenLevel(1);
    // Without an item there is no picture to change, but the setting is switched all the same.
    Screen().musicOnOffButtonClicked(nullptr);
    EXPECT_EQ(Script("get isMusic"), "false\n");

    DefaultBubbleMenuItem* item = DefaultBubbleMenuItem::CreateStill("music", Sprite::create("menu_btn.png"), 1, {});
    Screen().musicOnOffButtonClicked(item);
    EXPECT_EQ(Script("get isMusic"), "true\n");
    // With an item, the handler also swaps the item's picture for the part of the texture that
    // goes with the new setting.
    EXPECT_EQ(item->getNormalImage()->getTextureRect(), Rect(0, 220, 211, 219));
}

}  // namespace
