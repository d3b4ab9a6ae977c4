/*
 * Drives the classic screen's in-game menu with scripted presses and checks what follows: which
 * items are shown, how the sound and music switches stand, and which calls reach the faked Java
 * side. The fixture resumes a game already in progress, so a test can tell an untouched game from
 * a restarted one. Expectations come after scripted waits, because the menu needs time to settle.
 */
#include "engine/platform/FileSystem.h"
#include "services/BubblesClient.h"
#include "tests/screens/classic/ClassicTest.h"

using namespace engine;
using namespace testing;

namespace {

struct ClassicMenu : ClassicTest {
    // Score 300 and two lives differ from a new game's 0 and 5, which is what lets the replay test
    // see a restart.
    ClassicMenu() { Resume({.board = kNoMatch, .score = 300, .lives = 2}); }

    // The item must be on screen when this is called, and the cast to a reference throws if the
    // node is not a MenuItem.
    static bool IsEnabled(std::string_view item) {
        return dynamic_cast<MenuItem&>(*Simulation::findShown(item)).isEnabled();
    }
};

TEST_F(ClassicMenu, ATapSendsTheInstructionsAndTheMenuAwayAndShootsNothing) {
    const Game before = Playing();
    PressInMenu("info_btn");
    ASSERT_TRUE(Shows("instructions"));
    ShootUp();
    Run("wait 2");
    EXPECT_FALSE(Shows("instructions"));
    EXPECT_FALSE(Shows("info_btn"));
    EXPECT_EQ(Playing(), before);
}

TEST_F(ClassicMenu, TheServiceItemsCloseTheMenuAndTheInstructions) {
    for (const auto& [item, method] :
         {std::pair{"high_score_btn", "showLeaderBoard"}, {"achivements_btn", "showAchievements"}}) {
        // The service item closed the menu in the round before, so it has to be opened again.
        PressInMenu("info_btn");
        Run(fmt::format("press {}\nwait 0.6", item));
        EXPECT_THAT(m_java->callsTo(method), SizeIs(1));
        EXPECT_FALSE(Shows(item));
        EXPECT_FALSE(Shows("instructions"));
    }
}

TEST_F(ClassicMenu, AskingTwiceDoesNotStrandThePanel) {
    Run("press menu_btn\nwait 0.1");
    // The request to hide comes 0.1 seconds after the press that opens the menu. The panel must
    // still end exactly at its open height with the button usable.
    Screen().hideMenu(false, false);
    Run("wait 0.5");
    const InGameMenu& menu = Screen().GetInGameMenu();
    EXPECT_FLOAT_EQ(menu.GetPanel()->getPositionY(), menu.GetOpenY());
    EXPECT_TRUE(menu.GetButton()->isEnabled());
}

TEST_F(ClassicMenu, ReplayStartsOverAtOnce) {
    PressInMenu("lose_win_popup_replay_btn");
    EXPECT_THAT(Playing().board, SizeIs(9));
    EXPECT_EQ(Playing().lives, 5);
    EXPECT_EQ(ScoreShown(), "0");
}

TEST_F(ClassicMenu, SoundAndMusicAreSwitchedApart) {
    PressInMenu("sound_btn");
    EXPECT_FALSE(Metrics().GetIfSound());
    EXPECT_TRUE(Metrics().GetIfMusic());
    Screen().musicOnOffButtonClicked();
    EXPECT_FALSE(Metrics().GetIfMusic());
}

TEST_F(ClassicMenu, TheSocialItemFollowsTheLogin) {
    m_java->answer("HasInternetConnection", true);
    m_java->answer("Logout", true);
    Run("press menu_btn\nwait 0.5");
    // The failed login goes first: it leaves the connect item enabled, and the second round needs
    // to press that item again.
    for (const bool succeeds : {false, true}) {
        Run("press facebook_connect");
        BubblesClient::PostLoginResult(succeeds);
        Run("wait 1");
        EXPECT_EQ(IsEnabled("facebook_connect"), !succeeds);
        EXPECT_EQ(IsEnabled("facebook_diconnect"), succeeds);
    }
    Run("press facebook_diconnect\nwait 1");
    EXPECT_TRUE(IsEnabled("facebook_connect"));
    EXPECT_THAT(Run("back\nstate"), HasSubstr("WelcomeScreen"));
}

TEST_F(ClassicMenu, TheCornerOfferShowsOnceAndTakesItsTap) {
    const std::string picture = FileSystem::instance().read("logo.png").value();
    m_java->answer("hasAdForUnit", true);
    m_java->answer("adForUnit", FakeJavaObject::with({{"ad", std::string("offer")},
                                                      {"ad_image_arr", picture},
                                                      {"button", std::string("button")},
                                                      {"button_image_arr", picture}}));
    // The second call must not show the offer again, so adShown is still expected exactly once.
    Screen().updateCP();
    Screen().updateCP();
    Run("net 5\nwait 0.3\npress offer_btn");
    EXPECT_THAT(m_java->callsTo("adShown"), SizeIs(1));
    EXPECT_THAT(m_java->callsTo("showButtonAd"), SizeIs(1));
    EXPECT_FALSE(Screen().GetRules().GetIfTouched());
}

}  // namespace
