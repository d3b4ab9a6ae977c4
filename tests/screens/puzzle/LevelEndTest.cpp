/*
 * Follows a puzzle level from its last shot through ads, rating prompt and results to the next
 * level, the map or a replay. The tests force a win with a chosen score, answer whatever popup
 * stands in the way, and check the store, the calls to the faked Java side and the popup then
 * shown. Much of it concerns order: late ads, repeated presses and early exits must neither skip a
 * level nor count a win twice. The last tests vary the screen's shape.
 */
#include "desktop/Notice.h"
#include "services/AdmobHelper.h"
#include "tests/screens/puzzle/PuzzleTest.h"
#include "tests/support/ScreenShapes.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class LevelEndTest : public PuzzleTest {
protected:
    static constexpr const char* kRating = "rate_us.json";

    // Makes the level the newest one reached, so that winning it counts as progress. A plain
    // OpenLevel leaves greatest_level alone.
    void OpenNewestLevel(int level) {
        Store().setInt("greatest_level", level);
        OpenLevel(level);
    }

    // A star's lit picture is the last child of its node and counts only when it is visible and
    // scaled above zero. The results must be on screen, since the stars are looked up among the
    // shown nodes.
    static int CountLitStars() {
        return std::ranges::count_if(std::array{"star_Left", "star_Center", "star_Right"}, [](const char* name) {
            const Node& star = *findShown(name)->getChildren().back();
            return star.isVisible() && star.getScale() > 0;
        });
    }
};

TEST_F(LevelEndTest, StarsFollowTheScoreAndTheBestResultIsKept) {
    struct Case {
        int score, lit, stored;
    };
    OpenLevel(1);
    // On level 1, 500 points earn the second star and 800 the third. The final 799 lights two
    // stars but leaves the stored best at three.
    for (const Case win : {Case{0, 1, 1}, {499, 1, 1}, {500, 2, 2}, {800, 3, 3}, {799, 2, 3}}) {
        SCOPED_TRACE(win.score);
        WinWith(win.score);
        EXPECT_EQ(CountLitStars(), win.lit);
        EXPECT_EQ(Store().getInt("stars_1"), win.stored);
        Press("replay_btn");
        runSeconds(kStartSeconds);
    }
    // Five wins of level 1 move the progress on by one level only.
    EXPECT_EQ(Store().getInt("greatest_level"), 2);
}

TEST_F(LevelEndTest, OnlyANewLevelIsReportedAndAnyWinCanBeShared) {
    MakeAnAdDue();
    OpenNewestLevel(5);
    // Takes one real shot, which is the single move reported below. The calls made up to then are
    // cleared afterwards.
    ASSERT_TRUE(TapShoots());
    m_java.clearCalls();
    WinWith(1234);
    EXPECT_TRUE(ShowsNoPopup()) << "the ad comes first";
    // The results wait behind the ad and come only after it is reported finished.
    AdmobHelper::PostAdFinished();
    WaitForResults();
    EXPECT_THAT(m_java.callsTo("trackEvent"),
                ElementsAre("trackEvent(Levels, Won, Moves, 1)", "trackEvent(Levels, Won, Level, 5)",
                            "trackEvent(Levels, Won, Score, 1234)", "trackEvent(Levels, Won, Stars, 3)"));
    Press("brag_btn");
    EXPECT_THAT(m_java.callsTo("ShareOnFacebook"),
                ElementsAre(testing::AllOf(HasSubstr("(I scored 1234 points in level 5 Playing Dravenly!, "
                                                     "Can you do better? Play Dravenly Now!, "),
                                           testing::EndsWith(", share, score, zurorodozirizo)"))));

    Press("replay_btn");
    runSeconds(kStartSeconds);
    WinWith(1234);
    // The calls were not cleared before the second win, so one entry means that the replayed level
    // was not submitted again.
    EXPECT_THAT(m_java.callsTo("submitLevel"), ElementsAre("submitLevel(5)"));
    // The level is sent through the score call as a negative number, -5 for level 5.
    EXPECT_THAT(m_java.callsTo("submitScoreForAchieve"), ElementsAre("submitScoreForAchieve(-5)"));
    Press("map_btn");
    EXPECT_TRUE(ShowsScreen("LevelsMapLayer"));
}

TEST_F(LevelEndTest, NoFlurryOfPressesSkipsALevel) {
    OpenLevel(1);
    WinWith(0);
    // The position is taken while the button is still shown, because the first press of Back may
    // already send it away.
    const Point next = centreOnScreen(*findShown("next_btn"));
    pressKey(KeyCode::Back);
    tap(next);
    pressKey(KeyCode::Back);
    // The fourth request to go on, after two Back keys and a tap. Together they must lead from
    // level 1 to level 2 and no further.
    Screen().nextButtonClicked();
    runSeconds(kStartSeconds);
    EXPECT_EQ(Level(), 2);
    EXPECT_TRUE(TapShoots());
}

TEST_F(LevelEndTest, AReplayThatWaitedForAnAdDoesNotUndoAWin) {
    MakeAnAdDue();
    OpenNewestLevel(10);
    Press("menu_btn");
    // The replay is held up by the ad that is due, so the level can still be won in the meantime.
    // When the ad ends, the waiting replay must not throw that win away.
    Press("lose_win_popup_replay_btn");
    WinWith(0);
    AdmobHelper::PostAdFinished();
    runSeconds(kStartSeconds);

    Press("nothanks_btn");
    WaitForResults();
    EXPECT_NE(findShown("won_txt"), nullptr);
    EXPECT_EQ(Store().getInt("greatest_level"), 11);
}

TEST_F(LevelEndTest, EveryGameIsReportedAndPreloadsAnAdAndBackHidesTheBanner) {
    Launch();
    m_java.clearCalls();
    OpenLevel(1);
    WinWith(0);
    Back();
    runSeconds(kStartSeconds);
    // The third entry shows that Back on the results goes on to level 2.
    EXPECT_THAT(m_java.callsTo("trackScreen"),
                ElementsAre("trackScreen(Level 1)", "trackScreen(LevelOver 1)", "trackScreen(Level 2)"));
    // One ad is preloaded for each of the two games started, levels 1 and 2.
    EXPECT_THAT(m_java.callsTo("loadFullScreenAdPopup"), SizeIs(2));
    EXPECT_THAT(m_java.callsTo("showAdPopup"), SizeIs(1));

    m_java.clearCalls();
    pressKey(KeyCode::Back);
    EXPECT_THAT(m_java.callsTo("hideAdPopup"), SizeIs(1));
}

TEST_F(LevelEndTest, LaterActsOnTouchDown) {
    OpenNewestLevel(25);
    WinWith(0);
    // The finger is never lifted, so the results can appear only if the button acts on the touch
    // going down.
    Finger().touchBegan(centreOnScreen(*findShown("later_btn")));
    runSeconds(kSlideSeconds);
    EXPECT_TRUE(ShowsPopup(kResults));
}

TEST_F(LevelEndTest, AWinResetsTheEaseEvenAfterRating) {
    // With rated already true the win leads straight to the results, and the counters must be
    // reset on that path too.
    Script("set firstrun bool true\nset rated bool true\nset lost_levels_count int 5\nset curr_ease_level int 2");
    OpenNewestLevel(10);
    WinWith(0);
    EXPECT_TRUE(ShowsPopup(kResults));
    EXPECT_EQ(Script("get lost_levels_count\nget curr_ease_level"), "0\n0\n");
}

// One answer to the rating prompt, the value of rated that it leaves in the store, and how many
// calls to rateUsClicked it causes. Refusing also counts as rated; putting it off does not.
struct RatingCase {
    const char* button;
    bool rated;
    size_t pagesOpened;
};

class RatingPromptTest : public LevelEndTest, public testing::WithParamInterface<RatingCase> {};

TEST_P(RatingPromptTest, LeadsOnToTheResultsAndDoesNotReturnInThisRun) {
    OpenNewestLevel(10);
    WinWith(0);
    ASSERT_TRUE(ShowsPopup(kRating));
    EXPECT_EQ(Store().getInt("rated_num"), 2);
    Press(GetParam().button);
    EXPECT_TRUE(ShowsPopup(kResults));
    EXPECT_EQ(Store().getBool("rated"), GetParam().rated);
    EXPECT_THAT(m_java.callsTo("rateUsClicked"), SizeIs(GetParam().pagesOpened));
    EXPECT_EQ(Store().getInt("greatest_level"), 11);

    // Level 25 is one that would bring the prompt up, as LaterActsOnTouchDown shows. This matters
    // most after the later button, which leaves rated false.
    OpenLevel(25);
    WinWith(0);
    EXPECT_TRUE(ShowsPopup(kResults));
}

// The button names contain only letters and underscores, so they can serve as test names.
INSTANTIATE_TEST_SUITE_P(EveryAnswer, RatingPromptTest,
                         testing::Values(RatingCase{"rate_btn", true, 1}, RatingCase{"nothanks_btn", true, 0},
                                         RatingCase{"later_btn", false, 0}),
                         [](const auto& info) { return info.param.button; });

/// The middle of this screen lies between two points.
class LastLevelTest : public PuzzleTest {
protected:
    LastLevelTest() : PuzzleTest({.device = {.screen = {750, 1333}}}) {}
};

TEST_F(LastLevelTest, ItsFirstWinPromisesMoreAndNextPlaysItAgain) {
    Script("set firstrun bool true\nset rated bool true\nset greatest_level int 1700");
    OpenLevel(1700);
    Screen().OnGameEnd(true, EOnGameEndReason::Won);
    // Back is pressed while the card is still rising and must not be kept for later or skip the
    // card.
    Back();
    runSeconds(2);
    EXPECT_TRUE(ShowsNoPopup()) << "the card was still rising";

    Press("no_more_levels_x_btn");
    // This Back follows the closing press at once, and the results must still appear.
    pressKey(KeyCode::Back);
    WaitForResults();
    EXPECT_THAT(m_java.callsTo("submitLevel"), SizeIs(1));
    // The progress moves on to 1701 although the next button leads back to 1700.
    EXPECT_EQ(Store().getInt("greatest_level"), 1701);

    Press("next_btn");
    runSeconds(kStartSeconds);
    EXPECT_EQ(Level(), 1700);
    WinWith(0);
    // The second win goes straight to the results, without the card about further levels.
    EXPECT_TRUE(ShowsPopup(kResults));
}

TEST_F(LevelEndTest, LeavingDuringTheBonusForfeitsTheWinAndFreesTheScreen) {
    OpenLevel(1);
    // Empties each cell in place, so that the check below finds a cleared board and starts the
    // bonus.
    for (const BallRow& row : Screen().GetBubbles()) {
        for (Ball* ball : row) {
            ball->setNone();
        }
    }
    ASSERT_TRUE(Rules().CheckWin(true));
    runSeconds(0.5);
    const WeakPtr<PuzzleLevelLayer> screen = &Screen();
    // The physics world is watched on its own, since it could outlive the screen if something else
    // held it.
    const WeakPtr<PhysicsWorld> world = Screen().GetWorld();
    Back();
    // Leaves ample time for anything left over from the bonus to run, and it must neither hold the
    // screen nor report the win.
    runSeconds(10);
    EXPECT_EQ(screen.get(), nullptr);
    EXPECT_EQ(world.get(), nullptr);
    EXPECT_THAT(m_java.callsTo("submitLevel"), IsEmpty());
}

class LevelEndOnEveryShape : public PuzzleTest, public testing::WithParamInterface<ScreenShape> {
protected:
    LevelEndOnEveryShape() : PuzzleTest({.device = {.screen = GetParam().size, .dpi = GetParam().dpi}}) {}
};

TEST_P(LevelEndOnEveryShape, TheDesktopsNoticeStandsClearOfTheResults) {
    OpenLevel(1);
    WinWith(0);
    WaitForResults();
    // The line break makes the notice two lines high, which leaves less room beside the results.
    ShowNotice("Sharing is not available\non the desktop");
    runSeconds(1);
    // The notice is the director's overlay and not part of the screen, so both boxes are compared
    // in screen coordinates.
    const Node& notice = *Director::instance().getOverlay();
    EXPECT_TRUE(LiesOnScreen(notice, GetParam().size));
    for (const char* name : {"won_txt", "star_Center", "next_btn"}) {
        EXPECT_TRUE(AreApart(BoxOnScreen(notice), BoxOnScreen(*findShown(name)))) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelEndOnEveryShape, testing::ValuesIn(kScreenShapes), NameOfShape);

}  // namespace
