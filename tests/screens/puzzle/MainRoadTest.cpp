// The puzzle mode as a player meets it, by touches alone.

#include <limits>

#include "tests/screens/puzzle/PuzzleTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::HasSubstr;
using testing::IsSupersetOf;

namespace {

using MainRoadTest = PuzzleTest;

TEST_F(MainRoadTest, FromTheSplashThroughAWinToTheNextLevelAndTheMap) {
    std::set<std::string> sounds;
    Audio::instance().setObserver([&sounds](std::string_view file) { sounds.emplace(file); });
    Press("levels_btn");
    ASSERT_TRUE(ShowsScreen("PuzzleLevelLayer"));
    EXPECT_TRUE(ShowsPopup(kGoal));
    EXPECT_TRUE(StateHas(R"("level":1,"score":0,"moves":40)"));
    EXPECT_FALSE(Audio::instance().isMusicPlaying());

    Script("autoplay");
    Audio::instance().setObserver({});
    ASSERT_TRUE(ShowsPopup(kResults));
    EXPECT_NE(findShown("won_txt"), nullptr);
    EXPECT_EQ(Counter("score"), std::to_string(Rules().GetScore()));
    EXPECT_EQ(Script("get stars_1\nget greatest_level"), "3\n2\n");
    EXPECT_THAT(sounds, IsSupersetOf({"sounds_ogg/start.ogg", "sounds_ogg/bang.ogg", "sounds_ogg/magic_chime.ogg",
                                      "sounds_ogg/Star appearing.ogg"}));

    Press("next_btn");
    EXPECT_TRUE(StateHas(R"("level":2,"score":0,"moves":40)"));
    Script("autoplay 2");
    EXPECT_EQ(Counter("moves"), "38");

    Press("menu_btn");
    Press("map_btn1");
    EXPECT_TRUE(ShowsScreen("LevelsMapLayer"));
    Press("level_2");
    EXPECT_TRUE(StateHas(R"("level":2,"score":0,"moves":40)"));
}

TEST_F(MainRoadTest, ALossStoresNothingAndOffersAReplay) {
    OpenLevel(1);
    FireLastShot();
    WaitForResults();
    EXPECT_NE(findShown("lost_txt"), nullptr);
    EXPECT_EQ(findShown("next_btn"), nullptr);
    EXPECT_EQ(Script("get stars_1\nget lost_levels_count"), "null\n1\n");
    EXPECT_EQ(LevelsFactory::getInstance()->GetGreatestLevel(), 1);
    EXPECT_THAT(m_java.callsTo("trackEvent"), testing::Contains("trackEvent(Levels, Lost, Moves, 40)"));

    Press("replay_btn");
    EXPECT_TRUE(StateHas(R"("level":1,"score":0,"moves":40)"));
    runSeconds(kStartSeconds);
    EXPECT_TRUE(TapShoots());
    Press("menu_btn");
    EXPECT_TRUE(IsMenuOpen());
}

TEST_F(MainRoadTest, TheStoredScoreStartsAScreenButNotAReplayAndOnlyTheFirstRunResetsTheRating) {
    Script("set current_score int 70\nset rated bool true\nset livehelp bool true");
    OpenLevel(1);
    EXPECT_EQ(Script("get firstrun\nget rated\nget livehelp"), "true\nfalse\nfalse\n");
    EXPECT_EQ(Counter("score"), "70");
    EXPECT_EQ(Rules().GetScore(), 70);
    Screen().newGameButtonClicked();
    EXPECT_EQ(Counter("score"), "0");
    EXPECT_EQ(Rules().GetScore(), 0);

    Store().setBool("rated", true);
    OpenLevel(1);
    EXPECT_TRUE(Store().getBool("rated"));
}

TEST(RestartTest, ProgressSurvives) {
    const TempFolder saves;
    const DriverSettings settings{.device = {.dataFolder = saves.path()}};
    GameDriver(settings).Run("press levels_btn\nautoplay");

    GameDriver again(settings);
    EXPECT_EQ(again.Run("get stars_1"), "3\n");
    EXPECT_THAT(again.Run("press levels_btn\nstate"), HasSubstr("LevelsMapLayer"));
    EXPECT_THAT(again.Run("press level_2\nstate"), HasSubstr(R"("level":2,)"));
}

TEST_F(MainRoadTest, ADamagedStoredScoreStartsBetweenZeroAndSixDigits) {
    const struct {
        int stored;
        int shown;
    } cases[] = {{std::numeric_limits<int>::min(), 0}, {-5, 0}, {std::numeric_limits<int>::max(), 999'999}};
    for (const auto& [stored, shown] : cases) {
        Store().setInt("current_score", stored);
        OpenLevel(1);
        EXPECT_EQ(Counter("score"), std::to_string(shown)) << stored;
        Script("autoplay 3");
        EXPECT_GE(Rules().GetScore(), shown) << stored;
        EXPECT_EQ(Counter("score"), std::to_string(Rules().GetScore())) << stored;
    }
}

TEST_F(MainRoadTest, TheBotReportsAGameThatTakesNoShots) {
    Launch();
    EXPECT_THROW(Script("autoplay"), DriveError);
    OpenLevel(1);
    Press("menu_btn");
    EXPECT_THAT([this] { Script("autoplay"); }, testing::ThrowsMessage<DriveError>(HasSubstr("stalled")));
}

class ScreenShapeTest : public PuzzleTest, public testing::WithParamInterface<Size> {
protected:
    ScreenShapeTest() : PuzzleTest({.device = {.screen = GetParam()}}) {}

    /// The rules play on the balls' positions; the player sees their sprites.
    void ExpectBubblesShowWhereTheyAre() {
        runSeconds(1);
        for (const BallRow& row : Screen().GetBubbles()) {
            for (const Ball* ball : row) {
                const Point shown = centreOnScreen(*ball->GetSprite());
                ASSERT_LT(shown.distanceTo(ball->GetPosition()), 1) << ball->GetRow() << "," << ball->GetCol();
            }
        }
    }
};

TEST_P(ScreenShapeTest, TheFieldScrollsBothWaysAndStaysTrue) {
    OpenLevel(2);
    const size_t rows = Screen().GetBubbles().size();
    for (int shot = 0; shot < 12 && Screen().GetBubbles().size() == rows; ++shot) {
        tap({GetParam().width * 0.75f, GetParam().height / 2});
        runSeconds(2);
    }
    ASSERT_GT(Screen().GetBubbles().size(), rows);
    ExpectBubblesShowWhereTheyAre();

    const double top = SharedMembers::getInstance()->GetTopHeight();
    Script("autoplay 10");
    EXPECT_LT(SharedMembers::getInstance()->GetTopHeight(), top);
    ExpectBubblesShowWhereTheyAre();
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ScreenShapeTest,
                         testing::Values(Size(720, 1280), Size(1080, 2400), Size(1536, 2048)),
                         [](const auto& info) { return fmt::format("At{}x{}", info.param.width, info.param.height); });

TEST_F(MainRoadTest, TheMovesLabelStaysAtZeroThroughAnExtraShot) {
    OpenLevel(1);
    Rules().SetCurrentMoves(-1);
    EXPECT_EQ(Counter("moves"), "0");
}

}  // namespace
