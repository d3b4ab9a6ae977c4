/*
 * Plays arcade levels to a win or a loss and checks what follows: what the store keeps, which
 * calls reach the Java side, what the results show and where their buttons lead. A test seeds the
 * store, opens a level, ends it through the fixture or by calling OnGameEnd, and then reads the
 * store, the recorded calls and the nodes on show. Store and recorded calls live on through a
 * whole test, so the loops reset what an earlier round would otherwise spoil, or build on it
 * deliberately.
 */
#include "tests/screens/arcade/ArcadeTest.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

TEST_F(ArcadeTest, AWinIsStoredAndReportedAndNextStartsAfresh) {
    GiveBombs(1);
    Store().setInt("greatest_level", 5);
    Open(5);
    TapMascot();
    ShootUp();
    AwaitPlay();
    // Drops the calls made by opening the level and by the shot, so that the exact lists below
    // hold the win's calls alone.
    m_java.clearCalls();
    Win(12);
    const int score = Rules().GetScore();

    EXPECT_EQ(Store().getInt("greatest_level"), 6);
    EXPECT_EQ(dynamic_cast<TextWidget&>(*Simulation::findShown("scorenum_small_txt_front")).getString(), "12");
    EXPECT_THAT(m_java.callsTo("trackEvent"),
                ElementsAre("trackEvent(Levels, Won, Moves, 12)", "trackEvent(Levels, Won, Level, 5)",
                            fmt::format("trackEvent(Levels, Won, Score, {})", score),
                            "trackEvent(Levels, Won, BombsUsed, 1)", "trackEvent(Levels, Won, Stars, 3)"));
    EXPECT_THAT(m_java.callsTo("submitScore"), ElementsAre("submitScore(5)"));
    Run("press brag_btn");
    EXPECT_THAT(m_java.calls(), Contains(HasSubstr(fmt::format("I scored {} points in level 5 ", score))));

    // The point is worked out once, before the first tap, because the second must hit the same
    // spot while the screen is already moving on. Both taps together may advance by one level
    // only: from 5 to 6, not to 7.
    const Point next = Simulation::findShown("next_btn")->convertToWorldSpace({20, 20});
    m_driver.tap(next);
    m_driver.tap(next);
    AwaitPlay();
    EXPECT_TRUE(StateHas(R"("popup":null,"level":6,"score":0,"moves":0)"));
    Run("press menu_btn");
    EXPECT_FALSE(Screen().GetInGameMenu().IsHidden());
}

TEST_F(ArcadeTest, FewerShotsEarnMoreStarsAndTheFirstThreeABomb) {
    m_driver.Launch();
    LevelsFactory::getInstance()->SetCurrentLevel(2);
    const auto level = LevelsFactory::getInstance()->GetSelectedLevel();
    const int allowed = level->GetStar3Score();
    // One shot over the three-star limit must also be over the two-star limit, or the rows below
    // that expect one star would get two.
    ASSERT_GT(allowed, level->GetStar2Score());

    // The rows run in order on one store. One shot too many earns a star and leaves the bomb on
    // offer; the second win earns three stars and the bomb; the worse third win lowers neither;
    // the fourth has three stars again but brings no second bomb.
    const struct {
        int shots;
        bool showsReward;
        int stars;
        int bombs;
    } wins[] = {{allowed + 1, true, 1, 0}, {allowed, true, 3, 1}, {allowed + 1, false, 3, 1}, {1, false, 3, 1}};
    Open(2);
    for (const auto& win : wins) {
        Win(win.shots);
        EXPECT_EQ(Shows("reward_bomb"), win.showsReward);
        EXPECT_EQ(Store().getInt("stars_2"), win.stars);
        EXPECT_EQ(StoredBombs(), win.bombs);
        Run("press replay_btn");
        AwaitPlay();
    }
}

TEST_F(ArcadeTest, ALossStoresNothingAndTheBackKeyLeadsToTheMap) {
    Open(10);
    Lose();
    EXPECT_TRUE(StateHas("arcade_popup.json"));
    EXPECT_TRUE(Shows("lost_txt"));
    EXPECT_FALSE(Shows("next_btn"));
    EXPECT_FALSE(Shows("topScore_panel"));
    // A null shows that the key was never written, which a stored zero would not.
    EXPECT_EQ(Run("get stars_10\nget greatest_level"), "null\nnull\n");
    EXPECT_THAT(m_java.calls(), Contains("trackEvent(Levels, Lost, Level, 10)"));

    Run("back\nwait 0.1");
    EXPECT_TRUE(StateHas("LevelsMapLayer"));
}

TEST_F(ArcadeTest, TheCannonAndThePanelsLeaveForTheResultsAndComeBack) {
    // A node can be found as shown and still be faded out, so its opacity has to be above
    // transparent as well.
    const auto countInSight = [] {
        const auto isInSight = [](const char* name) {
            const Node* node = Simulation::findShown(name);
            return node && node->getOpacity() > kTransparent;
        };
        return std::ranges::count_if(std::array{"mascot", "chest", "bombs", "score", "menu_btn", "hint_arrow"},
                                     isInSight);
    };
    Open(2);
    Lose();
    EXPECT_EQ(countInSight(), 0);
    EXPECT_EQ(Screen().GetCannon()->getOpacity(), kTransparent);

    Run("press replay_btn\nwait 0.5");
    EXPECT_EQ(countInSight(), 6);
    EXPECT_EQ(Screen().GetCannon()->getOpacity(), kOpaque);
    EXPECT_EQ(Screen().GetMyBall()->GetSprite()->getOpacity(), kOpaque);
}

TEST_F(ArcadeTest, WhatWasOpenedDuringTheLastShotMakesWayForTheEnd) {
    const std::function<void()> openers[] = {[] { Screen().menuButtonClicked(); },
                                             [] { Screen().onPlusbombsCLicked(); },
                                             [] { Screen().onKeyReleased(KeyCode::Back); }};
    for (const auto& open : openers) {
        // The prompt comes once in a run, so without this reset only the first round would see it.
        Store().setBool("isRatingShownInCurrGame", false);
        Open(10);
        open();
        Run("wait 0.5");
        // Called directly, because an open panel keeps new shots from the board; it stands for a
        // shot fired earlier that wins only now.
        Screen().OnGameEnd(true, EOnGameEndReason::Won);
        Run("wait 1");

        EXPECT_TRUE(Shows("ratenow_btn"));
        EXPECT_TRUE(Screen().GetInGameMenu().IsHidden());
        EXPECT_FALSE(Shows("fb_price_btn"));
        EXPECT_FALSE(Shows("yes_btn"));
    }
}

TEST_F(ArcadeTest, TheFirstWinOfTheLastLevelCountsAndNextLeadsToTheMap) {
    // Keeps the rating prompt away, so that the results with their next button come up at once.
    Store().setBool("rated", true);
    Open(1700);
    Win();
    EXPECT_TRUE(Store().getBool("no_more_levels_1700"));
    EXPECT_EQ(Store().getInt("stars_1700"), 3);

    Run("press next_btn");
    EXPECT_TRUE(StateHas("LevelsMapLayer"));
}

TEST_F(ArcadeTest, TheResultsFollowTheRatingPromptHoweverItIsAnswered) {
    m_java.answer("HasInternetConnection", true);
    const struct {
        const char* answer;
        bool isForGood;
        size_t storeVisits;
    } cases[] = {{"press ratenow_btn", true, 1},
                 {"press nothanks_btn", true, 0},
                 {"press maybelater_btn", false, 0},
                 {"press close_btn", false, 0},
                 {"back", false, 0}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.answer);
        Store().setBool("rated", false);
        Store().setBool("isRatingShownInCurrGame", false);
        Open(25);
        Run("wait 31");  // Until an ad is due.
        m_java.clearCalls();
        Win();
        ASSERT_TRUE(StateHas("rate_us.json"));

        Run(fmt::format("{}\nwait 1", each.answer));
        EXPECT_TRUE(StateHas("arcade_popup.json"));
        EXPECT_EQ(Store().getBool("rated"), each.isForGood);
        EXPECT_THAT(m_java.callsTo("rateUsClicked"), SizeIs(each.storeVisits));
        // An ad is due by now, but a win that brought up the prompt shows none, whatever the
        // answer.
        EXPECT_THAT(m_java.callsTo("showFullScreenAdPopup"), IsEmpty());
    }

    Run("press replay_btn");
    AwaitPlay();
    Win();
    EXPECT_TRUE(StateHas("arcade_popup.json")) << "it asks once in a run";
    // The calls were last cleared before the final round's win, which showed no ad, so this one
    // belongs to the replayed game.
    EXPECT_THAT(m_java.callsTo("showFullScreenAdPopup"), SizeIs(1));
}

}  // namespace
