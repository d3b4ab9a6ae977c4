/*
 * Ends classic games and checks the score, the achievements, the popup's buttons and the ads that
 * follow. Win and Lose write a nearly finished game to the store, resume it and fire one shot, so
 * each call plays a new game while the best score, the streak of wins and the recorded Java calls
 * carry over within a test. The later expectations therefore count what all the games so far have
 * done.
 */
#include <climits>

#include "engine/core/Clock.h"
#include "engine/platform/FileSystem.h"
#include "screens/classic/AdClock.h"
#include "tests/screens/classic/ClassicTest.h"

using namespace engine;
using namespace testing;

namespace {

struct ClassicEnd : ClassicTest {
    static std::string Text(std::string_view widget) {
        return dynamic_cast<TextWidget&>(*Simulation::findShown(widget)).getString();
    }
};

TEST_F(ClassicEnd, OnlyAWinDoublesTheScoreAndOnlyABetterScoreIsReported) {
    // The game resumes at 320, the last burst adds 80 to make 400, and the win doubles that to
    // 800.
    Win(400);
    EXPECT_EQ(Text("yore_score_txt_front"), "800");
    EXPECT_EQ(Text("top_score_txt_front"), "800");

    Lose(700);
    // The fixture stops as the game ends, and after a loss the popup takes some seconds to appear.
    EXPECT_FALSE(Shows("rplay_btn"));
    Run("wait 3.5");
    EXPECT_EQ(Text("yore_score_txt_back"), "700");
    EXPECT_EQ(Text("top_score_txt_back"), "800");
    EXPECT_THAT(m_java->callsTo("submitScore"), ElementsAre("submitScore(800)"));
    EXPECT_EQ(Store().getInt("achieve_wins"), 0);
}

TEST_F(ClassicEnd, RunsOfWinsEarnAchievements) {
    for (int game = 0; game < 11; ++game) {
        Win();
    }
    // Streaks of 1, 3, 5 and 10 wins are reported; the eleventh win shows that nothing follows the
    // last of them.
    EXPECT_THAT(m_java->callsTo("submitScoreForAchieve"),
                ElementsAre(EndsWith("(-1)"), EndsWith("(-3)"), EndsWith("(-5)"), EndsWith("(-10)")));

    // One more win would overflow the counter, so it has to stay where it is.
    Store().setInt("achieve_wins", INT_MAX);
    Win();
    EXPECT_EQ(Store().getInt("achieve_wins"), INT_MAX) << "a streak stops at the largest int";
    EXPECT_THAT(m_java->callsTo("submitScoreForAchieve"), SizeIs(4));
}

TEST_F(ClassicEnd, EveryWayOutOfThePopupForgetsTheGame) {
    for (const auto& [way, screen] :
         {std::pair{"press rplay_btn", "LevelLayer"}, {"press exit_btn", "WelcomeScreen"}, {"back", "WelcomeScreen"}}) {
        Win();
        // While the popup is open the saved game is still there; only the way out clears it.
        EXPECT_EQ(Store().getInt("m_oMyBallColor"), 6);
        Run(way);
        EXPECT_THAT(Run("wait 1\nstate"), AllOf(HasSubstr(screen), HasSubstr(R"("popup":null)"))) << way;
        EXPECT_EQ(Run("get game_saved\nget m_oMyBallColor\nget curr_score"), "false\n0\n0\n") << way;
    }
}

TEST_F(ClassicEnd, TheServiceButtonsLeaveThePopupOpen) {
    Win(250);
    Run("press brag_btn\npress atc_btn\npress more_games_btn");
    EXPECT_THAT(m_java->calls(), IsSupersetOf<Matcher<std::string>>(
                                     {ContainsRegex("I scored 500 points Playing Palomet!, Can you do better\\? Play "
                                                    "Palomet Now!.*scores.score.*palomets"),
                                      "showLeaderBoard()", "moreGamesClicked()"}));
    EXPECT_THAT(Run("state"), HasSubstr("classic_popup.json"));
}

TEST_F(ClassicEnd, AnOfferOfMoreGamesGivesWayToTheMap) {
    Win();
    // An ad is announced but its content is not supplied yet, so the press must leave the popup as
    // it is.
    m_java->answer("hasAdForUnit", true);
    EXPECT_THAT(Run("press more_games_btn\nstate"), HasSubstr("classic_popup.json"));

    const std::string picture = FileSystem::instance().read("logo.png").value();
    m_java->answer("adForUnit", FakeJavaObject::with({{"ad", std::string("offer")}, {"ad_image_arr", picture}}));
    EXPECT_THAT(Run("press more_games_btn\nnet 5\nstate"), HasSubstr("ZandrilCrossPromotionScene"));
    EXPECT_THAT(Run("back\nstate"), HasSubstr("LevelsMapLayer"));
}

TEST_F(ClassicEnd, AnAdFollowsOnlyAGameOfMoreThanHalfAMinute) {
    m_java->answer("HasInternetConnection", true);
    // The shot and the wait after it take some two seconds more, so 27 stays under half a minute
    // and 31 is past it.
    for (const auto& [seconds, ads] : {std::pair{27, 0}, {31, 1}}) {
        Resume({.board = kAlmostWon});
        m_driver->skipTime(seconds);
        ShootUp();
        Run("wait 2");
        EXPECT_THAT(m_java->callsTo("showFullScreenAdPopup"), SizeIs(ads));
    }
}

TEST_F(ClassicEnd, TheAdClockCountsOnWhereItsIntWraps) {
    EXPECT_FALSE(IsAdDue());
    // In milliseconds this is 10 seconds short of the point where the low 32 bits pass the largest
    // int. The 400 whole turns of 2^32 do not alter those bits. The stamp is taken before the
    // wrap, and both checks, 29 and 31 seconds later, come after it.
    double now = (400 * 0x1p32 + 0x1p31) / 1000 - 10;
    setClock([&now] { return now; });
    StampAdClock();
    now += 29;
    EXPECT_FALSE(IsAdDue());
    now += 2;
    EXPECT_TRUE(IsAdDue());
    // The clock holds a reference to the local variable, so it must be replaced before the test
    // returns.
    setClock({});
}

}  // namespace
