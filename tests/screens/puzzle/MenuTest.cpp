#include "services/AdmobHelper.h"
#include "services/BubblesClient.h"
#include "tests/screens/puzzle/PuzzleTest.h"
#include "tests/support/ScreenShapes.h"

using namespace engine;
using testing::SizeIs;

namespace {

class PuzzleMenuTest : public PuzzleTest {
protected:
    void SetUp() override { OpenLevel(3); }

    static bool IsOffered(std::string_view name) {
        const auto& item = dynamic_cast<MenuItem&>(*findShown(name));
        return item.isEnabled() && item.getOpacity() == kOpaque;
    }
};

TEST_F(PuzzleMenuTest, ATouchOnTheBoardOrAKeyClosesItAndThenBackLeaves) {
    Press("menu_btn");
    EXPECT_FALSE(TapShoots());
    EXPECT_FALSE(IsMenuOpen());

    pressKey(KeyCode::Menu);
    EXPECT_TRUE(IsMenuOpen());
    Back();
    EXPECT_FALSE(IsMenuOpen());
    Back();
    EXPECT_TRUE(ShowsScreen("LevelsMapLayer"));
}

TEST_F(PuzzleMenuTest, ARepeatedRequestDoesNotStrandThePanelOrItsButton) {
    const InGameMenu& menu = Screen().GetInGameMenu();
    Screen().hideMenu(false, false);
    runFrames(5);
    Screen().hideMenu(false, false);
    runSeconds(kSlideSeconds);
    EXPECT_NEAR(menu.GetPanel()->getBoundingBox().bottom(), 0, 0.01);

    Screen().hideMenu(true, false);
    runFrames(5);
    Screen().hideMenu(true, true);
    runSeconds(kSlideSeconds);
    EXPECT_NEAR(menu.GetPanel()->getBoundingBox().top(), 0, 0.01);
    EXPECT_TRUE(menu.GetButton()->isEnabled());
}

TEST_F(PuzzleMenuTest, TheOpenPanelStandsOnTheBanner) {
    m_java.answer("getBannerHeight", 50);
    Press("menu_btn");
    const Node& panel = *Screen().GetInGameMenu().GetPanel();
    EXPECT_NEAR(panel.getBoundingBox().bottom(), 50, 0.01);
    EXPECT_NEAR(Screen().baseMoveToPos(false), panel.getPositionY(), 0.01);
    EXPECT_LT(Screen().baseMoveToPos(true), -panel.getBoundingBox().size.height / 2);
}

TEST_F(PuzzleMenuTest, TheInstructionsBlockANewGameAndGiveTheMenuButtonBack) {
    ASSERT_TRUE(TapShoots());
    Press("menu_btn");
    Press("info_btn");
    Press("atc_btn");
    Press("lose_win_popup_replay_btn");
    EXPECT_TRUE(ShowsNoPopup());
    EXPECT_EQ(Counter("moves"), "39");

    Back();
    Back();
    EXPECT_FALSE(Screen().AreInstructionsShown());
    Press("menu_btn");
    EXPECT_TRUE(IsMenuOpen());
}

TEST_F(PuzzleMenuTest, TheSoundAndServicesItems) {
    Press("menu_btn");
    Press("sound_btn");
    EXPECT_EQ(Script("get isSound"), "false\n");

    Press("atc_btn");
    Press("highscore_btn");
    Press("achievment_btn");
    EXPECT_THAT(m_java.callsTo("showLeaderBoard"), SizeIs(1));
    EXPECT_THAT(m_java.callsTo("showAchievements"), SizeIs(1));
    Press("x_btn");
    EXPECT_TRUE(ShowsNoPopup());
}

TEST_F(PuzzleMenuTest, TheSocialItemsFollowTheLogin) {
    Press("menu_btn");
    for (const bool succeeds : {false, true}) {
        Press("facebook_connect");
        Back();
        EXPECT_TRUE(IsMenuOpen()) << "keys are off until the answer comes";
        BubblesClient::PostLoginResult(succeeds);
        runSeconds(kSlideSeconds);
        EXPECT_EQ(IsOffered("facebook_connect"), !succeeds);
        EXPECT_EQ(IsOffered("facebook_diconnect"), succeeds);
    }
    m_java.answer("Logout", true);
    Press("facebook_diconnect");
    EXPECT_TRUE(IsOffered("facebook_connect"));
}

TEST_F(PuzzleMenuTest, AnswersThatComeAfterTheScreenHasGoneReachNothing) {
    MakeAnAdDue();
    Press("menu_btn");
    Press("lose_win_popup_replay_btn");
    Press("facebook_connect");
    ASSERT_THAT(m_java.callsTo("showFullScreenAdPopup"), SizeIs(1));

    Script("open classic");
    AdmobHelper::PostAdFinished();
    BubblesClient::PostLoginResult(true);
    runSeconds(1);
    EXPECT_TRUE(ShowsScreen("LevelLayer"));
    Press("menu_btn");
    EXPECT_FALSE(IsOffered("facebook_diconnect"));
}

TEST_F(PuzzleMenuTest, AReplayInMidShotStartsCleanAndLeavesNothingBehind) {
    const int bodies = Screen().GetWorld()->GetBox2D().GetBodyCount();
    const size_t nodes = Screen().getChildren().size();
    // In flight, bursting, scrolling and reloading.
    for (const int frames : {3, 15, 25, 35, 50}) {
        SCOPED_TRACE(frames);
        tap(kOnTheBoard);
        runFrames(frames);
        Screen().newGameButtonClicked();
        const std::string start = Script("state");
        runSeconds(kStartSeconds + 1);

        const std::string settled = Script("state");
        EXPECT_EQ(settled.substr(settled.find("level")), start.substr(start.find("level")));
        EXPECT_FALSE(Screen().GetShootingBall()->GetSprite()->isVisible());
        EXPECT_TRUE(Screen().GetMyBall()->GetSprite()->isVisible());
        EXPECT_LT(Screen().GetMyBall()->GetSprite()->getPosition().distanceTo(Screen().GetCannonPosition()), 0.01);
        EXPECT_NEAR(Screen().GetBubblesBatch()->getPositionY(), 0, 0.01);
        EXPECT_EQ(Screen().GetFallingBalls().CountFree(), FallingBallPool::kInitialSize);
        EXPECT_EQ(Screen().GetWorld()->GetBox2D().GetBodyCount(), bodies);
        EXPECT_EQ(Screen().getChildren().size(), nodes);
    }
    EXPECT_TRUE(TapShoots());
}

TEST_F(PuzzleMenuTest, TheEndOfALevelClosesEverythingAndKeepsTheMenuShut) {
    for (const char* item : {"info_btn", "atc_btn"}) {
        SCOPED_TRACE(item);
        Press("menu_btn");
        Press(item);
        Screen().OnGameEnd(false, EOnGameEndReason::OutOfMoves);
        runSeconds(kSlideSeconds);
        EXPECT_FALSE(Screen().AreInstructionsShown());
        EXPECT_TRUE(ShowsNoPopup());

        Press("menu_btn");
        pressKey(KeyCode::Menu);
        Back();
        EXPECT_FALSE(IsMenuOpen());

        WaitForResults();
        Back();
        EXPECT_TRUE(ShowsPopup(kGoal));
        runSeconds(kStartSeconds);
    }
}

class PuzzleMenuOnEveryShape : public PuzzleTest, public testing::WithParamInterface<ScreenShape> {
protected:
    PuzzleMenuOnEveryShape() : PuzzleTest({.device = {.screen = GetParam().size, .dpi = GetParam().dpi}}) {}
};

TEST_P(PuzzleMenuOnEveryShape, TheInstructionsStandOnTheScreenClearOfTheOpenMenu) {
    OpenLevel(1);
    Press("menu_btn");
    Press("info_btn");
    const Node& card = FindNamed(Screen(), "instructions");
    EXPECT_TRUE(LiesOnScreen(card, GetParam().size));
    EXPECT_TRUE(AreApart(BoxOnScreen(card), BoxOnScreen(*Screen().GetInGameMenu().GetPanel())));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PuzzleMenuOnEveryShape, testing::ValuesIn(kScreenShapes), NameOfShape);

}  // namespace
