/*
 * Drives the arcade screen through play: shots, swaps, boosts, replays, the shop, the back key and
 * screens of many shapes. Tests open a level, act by taps, script commands or direct calls on the
 * screen and its rules, let simulated time pass, and then compare the board, the rules and the
 * store. The stock of bombs ties many of them together: it is seeded before the screen opens,
 * since the screen reads it as it is made, and arming a bomb takes it from the store at once. Each
 * way of not firing it has to put it back.
 */
#include <limits>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "services/BubblesClient.h"
#include "shared/SharedMembers.h"
#include "tests/screens/arcade/ArcadeTest.h"
#include "tests/support/ScreenShapes.h"

using namespace engine;

namespace {

int CountBubbles(BoardProtocol& board) {
    return static_cast<int>(std::ranges::count_if(GridSearch(board).AllCells(), &Ball::IsTaken));
}

// Looks at the screen's direct children only; a particle system nested deeper would go unnoticed.
bool HasSparks(Node& screen) {
    return std::ranges::any_of(screen.getChildren(), [](Node* child) { return dynamic_cast<ParticleSystem*>(child); });
}

class ArcadeLevel : public ArcadeTest, public testing::WithParamInterface<int> {};

TEST_P(ArcadeLevel, PlaysToAnEndAndAgain) {
    GiveBombs(1);
    Store().setBool("rated", true);
    Open(GetParam());
    TapMascot();
    Run("autoplay 1");
    // The one shot used up the armed bomb, so the stock stays at 0 rather than being refunded.
    EXPECT_EQ(StoredBombs(), 0);

    Run("autoplay");
    EXPECT_TRUE(StateHas("arcade_popup.json"));
    Run("press replay_btn\nwait 1");
    EXPECT_FALSE(StateHas("arcade_popup.json"));
    // On a tall level this one shot may lose the game again.
    Run("autoplay 1");
    // The comma after the number closes the match, so that level 1 is not found in 10 or 1700.
    EXPECT_TRUE(StateHas(fmt::format(R"("level":{},)", GetParam())));
    EXPECT_EQ(Rules().GetCurrentMoves(), 1);
}

INSTANTIATE_TEST_SUITE_P(FromFirstToLast, ArcadeLevel, testing::Values(1, 6, 10, 83, 1700));

TEST_F(ArcadeTest, ATallLevelIsCutOffAboveTheLosingRowsInEveryGameType) {
    for (const int gameType : {1, 3}) {
        Store().setInt("currGameType", gameType);
        for (const int level : {1604, 1612}) {
            Open(level);
            // Taller levels lose the rows beyond the sixteenth, so that they do not start out
            // already lost.
            EXPECT_EQ(Rules().CheckIfLowInitRows().reach, 16) << level;
            EXPECT_EQ(SharedMembers::getInstance()->GetStoneNum(), 0);
        }
    }
}

TEST_F(ArcadeTest, PastTheLastLevelItOpensTheLast) {
    m_driver.Launch();
    LevelsFactory::getInstance()->SetCurrentLevel(1701);
    Run("open ArcadeLevelLayer");
    EXPECT_EQ(Level(), 1700);
}

TEST_F(ArcadeTest, TheSavedClassicGameIsNeitherUsedNorTouched) {
    Run("open classic\nautoplay 8\nback\nwait 1");
    // Reads the saved values as one text, with two cells standing in for the board, so that a
    // single comparison covers them.
    const auto savedGame = [this] {
        return Run(
            "get game_saved\nget curr_score\nget current_life_level\nget max_life_level\nget m_oMyBallColor\n"
            "get m_oNextBallColor\nget bubble_0_0\nget bubble_8_3\nget top_score");
    };
    const std::string before = savedGame();
    // An arcade game starts at score 0, so a saved score of 0 could be overwritten without the
    // comparison noticing.
    ASSERT_GT(Store().getInt("curr_score"), 0);

    Open(2);
    EXPECT_EQ(Text("score"), "0");
    EXPECT_EQ(Rules().GetScore(), 0);
    EXPECT_EQ(Rules().GetCurrentLifeLevel(), 5);
    // Going to the background, losing, replaying, winning and leaving are all moments at which a
    // game might write its state.
    Run("autoplay 2\nbackground\nforeground");
    Lose();
    Run("press replay_btn");
    AwaitPlay();
    Win();
    Run("press map_btn");

    EXPECT_TRUE(StateHas("LevelsMapLayer"));
    EXPECT_EQ(savedGame(), before);
}

TEST_F(ArcadeTest, TheFirstTouchOrSwapOnlySendsTheGoalAwayAndAnOpenMenuBarsTheSwap) {
    // Opened by script so that the goal is still showing when the touch comes.
    Run("open arcade 83");
    ShootUp();
    EXPECT_FALSE(Screen().IsGoalShowing());
    EXPECT_FALSE(Rules().GetIfTouched());

    Run("open arcade 83");
    Screen().GetMyBall()->SetColor(BallColor::Red);
    Screen().GetNextBall()->SetColor(BallColor::Pink);
    Run("press swap_btn\nwait 0.2");
    // Red is 6 and pink is 2. The first press only dismisses the goal and leaves 6 and 2, the
    // second swaps them to 2 and 6, and the third, under the open menu, changes nothing.
    EXPECT_TRUE(StateHas(R"("ball":6,"next":2)"));
    Run("press swap_btn\nwait 0.2");
    EXPECT_TRUE(StateHas(R"("moves":0,"ball":2,"next":6)"));
    Run("press menu_btn\npress swap_btn\nwait 0.2");
    EXPECT_TRUE(StateHas(R"("ball":2,"next":6)"));
}

TEST_F(ArcadeTest, AReplayIsRefusedUntilTheNewestGoalHasLeft) {
    Run("open arcade 83\nwait 0.8");
    ShootUp();
    ReplayFromMenu();
    // Holding a reference keeps these rules alive, so a replay could not create new ones at the
    // same address and make the last comparison pass by chance.
    const RefPtr<ArcadeBubblesMode> rules = &Rules();

    // The first goal, which was only hidden, removes itself sooner than the second.
    const size_t children = Screen().getChildren().size();
    // Once the first goal is gone, the second one from the replay is still there. A check that
    // looked only for the first would let the next replay through.
    m_driver.WaitFor("the first goal", [children] { return Screen().getChildren().size() < children; });
    ReplayFromMenu();
    EXPECT_EQ(&Rules(), rules);
}

TEST_F(ArcadeTest, TheSkyChangesEveryFiveLevelsAndTheFirstLevelHasNoHint) {
    GiveBombs(1);
    Open(1);
    EXPECT_FALSE(Shows("hint_arrow"));
    TapMascot();

    // The levels lie on both sides of the changes: 5 and 6 differ, 6 and 10 match, 10 and 11
    // differ again.
    for (const auto& [level, file] :
         {std::pair(5, "game_bg2.png"), {6, "game_bg.png"}, {10, "game_bg.png"}, {11, "game_bg2.png"}}) {
        Open(level);
        // The cache hands out one texture per file, so comparing pointers tells which picture a
        // sprite shows.
        const auto isSky = [sky = TextureCache::instance().addImage(file)](Node* child) {
            const auto* sprite = dynamic_cast<Sprite*>(child);
            return sprite && sprite->getTexture() == sky;
        };
        EXPECT_TRUE(std::ranges::any_of(Screen().getChildren(), isSky)) << level;
        EXPECT_TRUE(Shows("hint_arrow")) << "a bomb on the first level does not count";
    }
}

TEST_F(ArcadeTest, AComboMakesTheMascotLaughOnce) {
    Open(1);
    Screen().DrawCombo(3);
    EXPECT_EQ(Screen().GetMascot().getCurrentMovement(), "Zandril_laughing");
    Run("wait 1.5");
    EXPECT_EQ(Screen().GetMascot().getCurrentMovement(), "Zandril_idol_finle");
}

TEST_F(ArcadeTest, TheMascotArmsABombAndTakesItBack) {
    GiveBombs(2);
    Open(2);
    EXPECT_TRUE(Shows("hint_arrow"));
    TapMascot();
    Run("wait 0.5");
    EXPECT_EQ(Rules().GetCurrentBoost(), BoostTypes::Bomb);
    EXPECT_EQ(Text("bombs"), "1");
    EXPECT_EQ(StoredBombs(), 1);
    EXPECT_TRUE(HasSparks(Screen()));
    EXPECT_FALSE(Shows("hint_arrow"));
    EXPECT_EQ(Screen().GetMascot().getCurrentMovement(), "Zandril_bomb_swap");
    // Red is asked for, but while the bomb is armed the target has to show the bomb's own picture;
    // the rectangles compared next tell the pictures apart.
    Screen().getEyesightPicutre(BallColor::Red);
    EXPECT_EQ(dynamic_cast<Sprite&>(*Screen().GetTarget()).getTextureRect(),
              SpriteFrameCache::instance().getSpriteFrame("eyesight_7.png")->getRect());

    TapMascot();
    Run("wait 2");
    EXPECT_EQ(Rules().GetCurrentBoost(), BoostTypes::None);
    EXPECT_EQ(StoredBombs(), 2);
    EXPECT_FALSE(HasSparks(Screen()));
    EXPECT_EQ(Screen().GetMascot().getCurrentMovement(), "Zandril_idol_finle");

    Open(3);
    // Having armed a bomb once is enough to retire the hint, even though that bomb was taken back
    // and the stock is 2 again.
    EXPECT_FALSE(Shows("hint_arrow"));
}

TEST_F(ArcadeTest, ADamagedBombCountShowsWithinTheStockAndStaysThereAsItChanges) {
    // Stored counts below zero show as 0 and arm nothing; a count above the limit shows as 9999
    // and can be used.
    const struct {
        int stored;
        const char* shown;
        BoostTypes armed;
    } cases[] = {{std::numeric_limits<int>::min(), "0", BoostTypes::None},
                 {-3, "0", BoostTypes::None},
                 {std::numeric_limits<int>::max(), "9999", BoostTypes::Bomb}};
    for (const auto& [stored, shown, armed] : cases) {
        GiveBombs(stored);
        Open(2);
        EXPECT_EQ(Text("bombs"), shown) << stored;
        TapMascot();
        Run("wait 0.5");
        EXPECT_EQ(Rules().GetCurrentBoost(), armed) << stored;
    }
    // The last case is still on the screen with its bomb armed: 9999 less one is 9998. Taking it
    // back restores 9999, and the reward of the win must not push it past that.
    EXPECT_EQ(Text("bombs"), "9998");
    TapMascot();
    Run("wait 2");
    EXPECT_EQ(StoredBombs(), 9999);
    Win();
    EXPECT_EQ(StoredBombs(), 9999) << "the reward of a first three stars";
}

TEST_F(ArcadeTest, WithoutBombsTheMascotDoesNothingAndADragFromItShoots) {
    Open(2);
    TapMascot();
    EXPECT_EQ(Rules().GetCurrentBoost(), BoostTypes::None);
    EXPECT_TRUE(Shows("hint_arrow"));

    m_driver.drag(OnMascot(), AboveCannon());
    AwaitPlay();
    // Only the drag counts as a move; the tap before it fired nothing.
    EXPECT_EQ(Rules().GetCurrentMoves(), 1);
}

TEST_F(ArcadeTest, AFiredBombCannotBeTakenBackAndNoneIsArmedWhileTheCannonReloads) {
    GiveBombs(2);
    Open(1);
    const int bubbles = CountBubbles(Screen());
    TapMascot();
    ShootUp();
    // This tap comes while the bomb is in flight. A refund here would bring the stock back to 2
    // with the bomb still going off.
    TapMascot();
    AwaitPlay();
    EXPECT_EQ(StoredBombs(), 1);
    EXPECT_LT(CountBubbles(Screen()), bubbles);

    Run("wait 2");
    // Puts the rules in the state of a shot under way without firing one, so the tap finds a bomb
    // in stock but may not arm it.
    Rules().SetIfTouched(true);
    TapMascot();
    Run("wait 0.5");
    EXPECT_EQ(StoredBombs(), 1);
    EXPECT_FALSE(HasSparks(Screen()));
}

TEST_F(ArcadeTest, TheBoostsThatTheScreenDoesNotOfferWorkOnItsBoard) {
    using enum BoostTypes;
    for (const BoostTypes kind : {FireBall, Sniper, Multicolor}) {
        Open(1);
        for (Ball* ball : GridSearch(Screen(), 10).AllCells()) {
            ball->setNone();
            // Two green rows above a field of red give each boost the same board, whatever the
            // level holds.
            ball->SetColor(ball->GetRow() < 2 ? BallColor::Green : BallColor::Red);
        }
        const int bubbles = CountBubbles(Screen());
        const int spares = Screen().GetFallingBalls().CountFree();
        // The screen has no control for these boosts, so they are set on the rules directly.
        Rules().SetCurrentBoost(kind);
        m_driver.tap(Screen().GetBubbleAtIndex(5, 5)->GetPosition());
        AwaitPlay();
        Run("wait 11");  // Until what has fallen is given back.

        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_LT(CountBubbles(Screen()), bubbles);
        EXPECT_EQ(Rules().GetCurrentMoves(), 1);
        EXPECT_EQ(Rules().GetCurrentBoost(), None);
        // Fallen bubbles go back to the spare ones. A boost that failed to return them would leave
        // fewer than before and drain the supply over time.
        EXPECT_GE(Screen().GetFallingBalls().CountFree(), spares);
    }
}

TEST_F(ArcadeTest, AnArmedBombIsRefundedOnReplayAndOnLeaving) {
    GiveBombs(1);
    Open(1);
    TapMascot();
    ReplayFromMenu();
    AwaitPlay();
    EXPECT_EQ(StoredBombs(), 1);
    EXPECT_FALSE(HasSparks(Screen()));

    TapMascot();
    EXPECT_EQ(StoredBombs(), 0);
    Run("back\nwait 0.5\npress yes_btn");
    EXPECT_TRUE(StateHas("LevelsMapLayer"));
    EXPECT_EQ(StoredBombs(), 1);
}

TEST_F(ArcadeTest, ABombGivenBackAsTheScreenGoesReachesTheNextScreen) {
    GiveBombs(1);
    Open(1);
    TapMascot();
    // The next screen is made, and reads the stock, before this one has gone and given the bomb back.
    Open(2);
    EXPECT_EQ(StoredBombs(), 1);
    EXPECT_EQ(Text("bombs"), "1");

    // The fake login succeeds as soon as it is called. It pays 5 bombs, which join the refunded
    // one to make 6.
    m_java.whenCalled("Login", [] { BubblesClient::PostLoginResult(true); });
    Screen().onPlusbombsCLicked();
    Run("wait 0.5\npress fb_price_btn\nwait 1");
    EXPECT_EQ(StoredBombs(), 6);
    EXPECT_EQ(Text("bombs"), "6");
}

TEST_F(ArcadeTest, AnArmedBombIsBackInTheStoreWhileTheAppIsInTheBackground) {
    GiveBombs(1);
    Open(1);
    TapMascot();
    Run("background");
    EXPECT_EQ(StoredBombs(), 1) << "a process killed now would lose it";

    Run("foreground\nwait 0.5");
    // The bomb went back to the store, so it must no longer be armed as well, or it would count
    // twice. Arming it again takes the stock from 1 to 0.
    EXPECT_EQ(Rules().GetCurrentBoost(), BoostTypes::None);
    TapMascot();
    EXPECT_EQ(Rules().GetCurrentBoost(), BoostTypes::Bomb);
    EXPECT_EQ(StoredBombs(), 0);
}

TEST_F(ArcadeTest, AReplayInTheMiddleOfAShotLeavesNothingOfIt) {
    Open(83);
    const int bubbles = CountBubbles(Screen());
    // Cuts the shot off at eight moments, from 0 to 42 frames after it was fired, to catch it in
    // different stages.
    for (int frames = 0; frames < 48; frames += 6) {
        Run("press menu_btn\nwait 0.5");
        // The open menu would keep a tap from the board, so the shot is released on the rules
        // directly.
        Rules().OnFingerUp(Screen().GetMyBall());
        m_driver.runFrames(frames);
        Run("press lose_win_popup_replay_btn");
        AwaitPlay();

        ASSERT_EQ(CountBubbles(Screen()), bubbles) << frames;
        ASSERT_EQ(Rules().GetCurrentMoves(), 0);
        // A replay that left the old doll behind would count two.
        ASSERT_EQ(Screen().GetDollsBubbleManager()->getAllDolls(), 1);
        std::vector<Ball*> balls = GridSearch(Screen()).AllCells();
        balls.push_back(Screen().GetMyBall());
        for (const Ball* ball : balls) {
            // A movement that outlived the replay would carry the sprite away from its ball, and a
            // burst one might stay hidden.
            ASSERT_EQ(ball->GetSprite()->getPosition(), ball->GetPosition()) << frames;
            ASSERT_TRUE(ball->GetSprite()->isVisible());
        }
    }
}

TEST_F(ArcadeTest, TheBackKeyAsksBeforeLeavingAsOftenAsItIsPressed) {
    Open(1);
    Run("back\nwait 0.5");
    // Taken with one prompt open. After two refusals and two new prompts the number must be the
    // same, so no closed prompt stays behind.
    const size_t children = Screen().getChildren().size();
    EXPECT_FALSE(Shows("more_games_btn"));
    for (const char* refusal : {"press no_btn", "back"}) {
        Run(fmt::format("{}\nwait 0.5", refusal));
        EXPECT_TRUE(StateHas(R"("popup":null)"));
        Run("back\nwait 0.5");
        EXPECT_TRUE(StateHas("exit_game_popup.json"));
    }
    EXPECT_EQ(Screen().getChildren().size(), children);
}

TEST_F(ArcadeTest, TheShopHoldsTheBoardAndPaysForALogin) {
    Open(1);
    Screen().onPlusbombsCLicked();
    Run("wait 0.5");
    ShootUp();
    EXPECT_FALSE(Rules().GetIfTouched());

    m_java.whenCalled("Login", [] { BubblesClient::PostLoginResult(true); });
    Run("press fb_price_btn\nwait 1");
    EXPECT_EQ(Text("bombs"), "5");
    EXPECT_EQ(StoredBombs(), 5);
    EXPECT_TRUE(StateHas(R"("popup":null)"));
}

class ArcadeOnATablet : public ArcadeTest {
protected:
    ArcadeOnATablet() : ArcadeTest({.device = {.screen = {768, 1024}, .dpi = 132}}) {}
};

TEST_F(ArcadeOnATablet, TheBoardIsThePhonesAndTheChestAndTheMascotAreInReach) {
    GiveBombs(1);
    Open(1);
    EXPECT_EQ(Screen().GetBubbles().size(), 18u);
    EXPECT_EQ(Screen().GetBubbles().front().size(), 11u);
    for (const char* name : {"chest", "mascot"}) {
        // Allows for up to a unit below the edge, which rounding in the layout may cause.
        EXPECT_GT(Simulation::findShown(name)->getBoundingBox().bottom(), -1) << name;
    }
    TapMascot();
    EXPECT_EQ(Rules().GetCurrentBoost(), BoostTypes::Bomb);
}

class ArcadeOnEveryShape : public ArcadeTest, public testing::WithParamInterface<ScreenShape> {
protected:
    // The parameter is already set when the fixture is constructed, so the device can have its
    // shape from the start.
    ArcadeOnEveryShape() : ArcadeTest({.device = {.screen = GetParam().size, .dpi = GetParam().dpi}}) {}
};

TEST_P(ArcadeOnEveryShape, TheHintStandsUnderTheRowsOfATallLevelAndTheCannonsBaseOnTheScreen) {
    constexpr int kTallLevel = 100;
    constexpr int kRowsOfTheLevel = 16;
    Open(kTallLevel);
    // Rows count from 0, so the sixteenth is at index 15. The check after this makes sure that it
    // holds a bubble, or its lower edge would mean nothing.
    const BallRow& lowestRow = Screen().GetBubbles().at(kRowsOfTheLevel - 1);
    ASSERT_TRUE(std::ranges::any_of(lowestRow, &Ball::IsTaken));
    const float rowBottom = lowestRow.front()->GetPosition().y - SharedMembers::getInstance()->GetBallWidth() / 2;

    const Node& hint = FindNamed(Screen(), "hint_arrow");
    ASSERT_TRUE(hint.isVisible());
    // The hint moves, so one look is not enough: its highest top edge over two seconds is what
    // must stay under the row.
    float highest = BoxOnScreen(hint).top();
    for (int frame = 0; frame < Simulation::kFramesPerSecond * 2; ++frame) {
        m_driver.runFrames(1);
        highest = std::max(highest, BoxOnScreen(hint).top());
    }
    EXPECT_LE(highest, rowBottom + kLayoutTolerance);

    for (const char* name : {"cannon_base", "chest", "mascot", "life_bar", "score_panel"}) {
        EXPECT_TRUE(LiesOnScreen(FindNamed(Screen(), name), GetParam().size));
    }
}

TEST_P(ArcadeOnEveryShape, PressingTheMascotByNameArmsTheBombAndTakesItBack) {
    GiveBombs(1);
    Open(2);
    Run("press mascot\nwait 0.5");
    EXPECT_EQ(Rules().GetCurrentBoost(), BoostTypes::Bomb);
    Run("press mascot\nwait 0.5");
    EXPECT_EQ(Rules().GetCurrentBoost(), BoostTypes::None);
    EXPECT_EQ(StoredBombs(), 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArcadeOnEveryShape, testing::ValuesIn(kScreenShapes), NameOfShape);

}  // namespace
