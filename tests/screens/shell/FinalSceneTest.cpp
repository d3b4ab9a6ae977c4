#include "screens/shell/FinalScene.h"

#include <limits>

#include "engine/render/TextureCache.h"
#include "screens/classic/LevelLayer.h"
#include "tests/screens/shell/ShellTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using FinalSceneTest = ShellTest;

TEST_F(FinalSceneTest, AClearedScreenShowsTwiceTheScoreButSharesItAsItIs) {
    const auto titleIs = [](const char* file) {
        return Find<Sprite>("title")->getTexture() == TextureCache::instance().find(file);
    };
    show(FinalScene::createScene(false, 1250));
    EXPECT_TRUE(titleIs("game_is_over.png"));
    EXPECT_EQ(Number("score"), "1250");
    EXPECT_EQ(Number("top_score"), "0");

    show(FinalScene::createScene(true, 2'000'000'000));
    EXPECT_EQ(Number("score"), "4000000000");

    store().setInt("top_score", 900);
    FinalScene* screen = show(FinalScene::create(true, 1250));
    EXPECT_TRUE(titleIs("screen_cleared.png"));
    EXPECT_EQ(Number("score"), "2500");
    EXPECT_EQ(Number("top_score"), "900");

    screen->PopupOpened();
    ASSERT_TRUE(press("share_btn"));
    screen->PopupClosed();
    ASSERT_TRUE(press("share_btn"));
    EXPECT_THAT(m_java.callsTo("ShareOnFacebook"), ElementsAre("ShareOnFacebook(My Palomet Score is 1250!)"));
}

TEST_F(FinalSceneTest, ATopScoreBelowZeroShowsAsZero) {
    // The digits have no minus sign, so a negative number read as a large one.
    for (const int stored : {-1, std::numeric_limits<int>::min()}) {
        store().setInt("top_score", stored);
        show(FinalScene::createScene(false, 10));
        EXPECT_EQ(Number("top_score"), "0") << stored;
    }
}

TEST_F(FinalSceneTest, EverySecondOneMakesRoomForTheBanner) {
    m_java.answer("getBannerHeight", 100);
    const auto titleY = [this] {
        show(FinalScene::createScene(false, 0));
        return Find("title")->getPositionY();
    };
    const float first = titleY();
    EXPECT_NEAR(titleY(), first - 150, 0.01);
    EXPECT_EQ(titleY(), first);
}

TEST_F(FinalSceneTest, ALowScreenHasNoMoreGamesButton) {
    for (const float height : {500, 501}) {
        director().setScreen({320, height}, 160);
        show(FinalScene::createScene(false, 0));
        EXPECT_EQ(findShown("more_games_btn") != nullptr, height > 500);
    }
}

TEST_F(FinalSceneTest, ItsMusicFollowsTheSoundSetting) {
    store().setBool("isSound", false);
    show(FinalScene::createScene(false, 0));
    EXPECT_THAT(m_sounds, IsEmpty());

    store().setBool("isSound", true);
    show(FinalScene::createScene(false, 0));
    EXPECT_THAT(m_sounds, ElementsAre("sounds_ogg/loop3.ogg"));
}

TEST_F(FinalSceneTest, ItShowsTheBannerUntilItGivesWayToTheMenuOrANewGame) {
    LaunchToMenu();
    m_java.clearCalls();
    show(FinalScene::createScene(false, 0));
    EXPECT_THAT(m_java.calls(), ElementsAre("showAdPopup()", "trackScreen(FinalScene)"));

    m_java.clearCalls();
    show(Scene::create());
    EXPECT_THAT(m_java.calls(), ElementsAre("hideAdPopup()"));

    show(FinalScene::createScene(false, 0));
    pressKey(KeyCode::Back);
    EXPECT_TRUE(Reaches<WelcomeScreen>());

    show(FinalScene::createScene(false, 0));
    ASSERT_TRUE(press("new_game_btn"));
    EXPECT_TRUE(Reaches<LevelLayer>());
}

}  // namespace
