/*
 * Plays whole turns of the arcade rules on a field written as text and checks points, moves,
 * lives, boosts and endings. The screen stands in for the game's own: the rules report to it, and
 * it keeps each report in a list or counter. A test first sets up m_level and its boosts, then
 * calls Start, which hands both to the rules. Shots and bonuses take time, so a turn has to be run
 * to its end before the board is read.
 */
#include "rules/ArcadeBubblesMode.h"

#include <deque>

#include "engine/render/ArmatureCache.h"
#include "levels/RandomLevelInitializer.h"
#include "tests/rules/ClassicTestScreen.h"
#include "tests/rules/RulesTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using WinStep = ArcadeBubblesMode::WinStep;

namespace {

class ArcadeScreen : public ClassicTestScreen<ArcadeBubblesMode>, public ArcadeBubblesModeProtocol {
public:
    ArcadeScreen(const Picture& picture, LevelInitializer* level, const BoostMap& boosts) {
        // The screen is passed twice, as the board's screen and as the receiver of the arcade
        // reports.
        Start(picture, make<ArcadeBubblesMode>(this, this, level, boosts));
    }

    void OnGameEnd(bool won, EOnGameEndReason reason) override {
        // Marks the game as closed before the ending is recorded, as an ending on a real screen
        // would stop play.
        m_rules->SetIfClose(true);
        ClassicTestScreen::OnGameEnd(won, reason);
    }
    void MovesChanged(int count) override { m_moves.push_back(count); }
    void TimeChanged(int seconds) override { m_times.push_back(seconds); }
    // Random gifts are switched off, so that the results do not depend on luck.
    bool IsRandomGift(int) override { return false; }
    void BombFired() override { ++m_bombs; }

    std::vector<int> m_moves;
    std::vector<int> m_times;
    int m_bombs = 0;
};

class ArcadeRules : public RulesTest<ArcadeScreen> {
protected:
    ArcadeRules() {
        m_level.SetInitRows(8);
        m_level.SetLevelMachanism(LevelMachnism::Moves);
        m_level.SetMaxMoves(30);
        m_level.SetScorePerPop(2);
        m_level.SetScorePerFall(7);
    }

    // Call this before Start. The map holds pointers into m_stocks, and a deque leaves its
    // elements in place when it grows at the end, which a vector would not.
    Boost& Stock(BoostTypes kind, int count = 1) {
        Boost& stock = m_stocks.emplace_back(kind, nullptr);
        stock.SetCount(count);
        return *(m_boosts[kind] = &stock);
    }

    void Start(const Picture& picture) { Open(picture, &m_level, m_boosts); }

    /// Shoots a diamond, which matches nothing.
    void Miss(float angle = 0) {
        // A diamond makes the turn a miss whatever it lands on.
        Load(9);
        Fire(angle);
        FinishTurn();
    }

    void Snipe(Cell cell) {
        screen().SetTargetVisibility(true);
        // The sight is one ball width above the finger, so the touch goes that far below the cell.
        // The point is relative to the cannon.
        Touch(CellCentre(cell) - Point(0, ArcadeScreen::kBallWidth) - ArcadeScreen::kCannonAt);
        Fire(0);
    }

    int CountCells(const std::function<bool(const Ball*)>& counts) {
        return static_cast<int>(std::ranges::count_if(GridSearch(screen()).AllCells(), counts));
    }
    int CountBubbles() { return CountCells(&Ball::IsTaken); }

    /// Wins at once, on a board without ice, with its bubbles still there.
    void WinWith(const Picture& picture) {
        // The goal is set before Start and remains in m_level. With no ice on the field it is met
        // from the beginning.
        m_level.SetLevelGoal(LevelGoal::ClearIce);
        Start(picture);
        ASSERT_TRUE(rules().CheckWin(true));
        // Removes the endings so far, so that a test sees just the one that follows the bonus.
        screen().m_endings.clear();
    }

    void AwaitEnding() {
        ASSERT_TRUE(runUntil([this] { return !screen().m_endings.empty(); }, 30));
        // The extra time would bring out a second ending or a late report.
        runSeconds(2);
    }

    RandomLevelInitializer m_level;

private:
    std::deque<Boost> m_stocks;
    BoostMap m_boosts;
};

// Turns, goals and limits

TEST_F(ArcadeRules, TheLevelSetsTheScoresAndStonesDoNotStandInTheWayOfAWin) {
    Start({"7..111", "...2"});
    Play({0, 6}, 1);

    // The first three pops give 2 and the fourth gives 4. The 2 below loses its hold and falls for
    // 7. The stone in the corner remains, and the level is won all the same.
    EXPECT_THAT(screen().m_points, ElementsAre(2, 2, 2, 4, 7));
    EXPECT_THAT(screen().m_moves, ElementsAre(1));
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::Won));
    EXPECT_FALSE(rules().CheckWin(true)) << "a game ends once";
}

TEST_F(ArcadeRules, TheLastMoveLosesUnlessItWins) {
    m_level.SetMaxMoves(2);
    for (const auto& [color, ending] : {std::pair(1, EOnGameEndReason::Won), {2, EOnGameEndReason::OutOfMoves}}) {
        Start({"11"});
        // Uses the first of the two moves. The shot below is the last one, and its colour decides
        // between the two endings.
        Miss();
        EXPECT_THAT(screen().m_endings, IsEmpty());
        Play({0, 2}, color);
        runSeconds(2);
        EXPECT_THAT(screen().m_endings, ElementsAre(ending));
    }
}

TEST_F(ArcadeRules, AScoreIsJudgedWhenTheLimitIsUpOrTwoColorsAreLeft) {
    m_level.SetLevelGoal(LevelGoal::ReachScore);
    m_level.SetReachScore(100);
    m_level.SetTime(60);
    using enum LevelMachnism;
    using Endings = std::vector<EOnGameEndReason>;
    const struct {
        std::string row;
        LevelMachnism limit;
        int used;
        int score;
        Endings endings;
    } cases[] = {
        {"12", Moves, 0, 0, {EOnGameEndReason::Won}},
        {"123", Moves, 29, 100, {}},
        {"123", Moves, 30, 100, {EOnGameEndReason::Won}},
        {"123", Moves, 30, 99, {EOnGameEndReason::OutOfMoves}},
        {"123", Time, 59, 100, {}},
        {"123", Time, 60, 100, {EOnGameEndReason::Won}},
        {"123", Time, 60, 99, {EOnGameEndReason::OutOfTime}},
        {"123", Unlimited, 999, 100, {}},
    };
    for (const auto& each : cases) {
        m_level.SetLevelMachanism(each.limit);
        Start({each.row});
        // The same number serves as moves and as seconds, and the level's limit decides which of
        // them matters. The first case is won with 0 points because two colours are left, and the
        // unlimited one does not end even at 999.
        rules().SetCurrentMoves(each.used);
        rules().SetCurrentTime(each.used);
        rules().SetScore(each.score);
        rules().CheckWin(true);
        EXPECT_EQ(screen().m_endings, each.endings) << each.used << " used, " << each.score << " points";
    }
}

TEST_F(ArcadeRules, TheLastIceWinsAndAskingAloneChangesNothing) {
    m_level.SetLevelGoal(LevelGoal::ClearIce);
    Start({"123"});
    screen().At(0, 1).SetIceLevel(1);
    EXPECT_FALSE(rules().CheckWin(false));

    screen().At(0, 1).SetIceLevel(0);
    // With false the rules just answer: the game is not closed and no ending is reported.
    EXPECT_TRUE(rules().CheckWin(false));
    EXPECT_FALSE(rules().GetIfClose());
    EXPECT_THAT(screen().m_endings, IsEmpty());
}

TEST_F(ArcadeRules, DollsAreFreedByABurstOrAFallAndFlyAway) {
    ArmatureCache::instance().addFile("treasure_babybubble.ExportJson");
    ArmatureCache::instance().addFile("treasurebaby_fly.ExportJson");
    m_level.SetLevelGoal(LevelGoal::ClearColor);
    Start({"3..11....44", "...2"});
    // This doll hangs below the two 1s and is freed when they burst and it falls. The other one is
    // inside the group of 4s and is freed by the burst itself.
    screen().GetDollsBubbleManager()->addDollbuble(&screen().At(1, 3));
    screen().GetDollsBubbleManager()->addDollbuble(&screen().At(0, 10));

    Play({0, 5}, 1);
    EXPECT_THAT(screen().m_endings, IsEmpty());
    EXPECT_EQ(screen().GetDollsNode()->getChildren().size(), 1u);

    Play({0, 8}, 4);
    // The 3 in the corner is still there, so the win comes from the dolls and not from an empty
    // field.
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::Won));
    runSeconds(6);
    EXPECT_THAT(screen().GetDollsNode()->getChildren(), IsEmpty());
}

TEST_F(ArcadeRules, AStoneInTheLosingRowsLosesEvenWithTheGoalMet) {
    // Sixteen rows of stones still pass. The seventeenth is the first of the losing rows.
    Start(Picture(16, "7"));
    EXPECT_TRUE(rules().CheckWin(false));

    Start(Picture(17, "7"));
    EXPECT_FALSE(rules().CheckWin(true));
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::ReachedBottom));
}

TEST_F(ArcadeRules, AShotIntoAFieldAtTheCannonIsRefusedAndTheLevelLost) {
    Picture field(17);
    field[0] = ".1";
    // This stone is in row 17, right above the cannon, so the shot has nowhere to go.
    field.push_back(".....7");
    Start(field);
    Fire(0);
    EXPECT_FALSE(rules().GetIfTouched());
    EXPECT_EQ(screen().Look(), field);
    // A refused shot uses up no move.
    EXPECT_THAT(screen().m_moves, IsEmpty());
    EXPECT_FALSE(rules().CheckWin(true));
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::ReachedBottom));
}

TEST_F(ArcadeRules, MissesCostLivesOnlyWhenRowsMoveAndThreeColorsAreLeft) {
    // Lives begin at 5. Just the first case meets both conditions and loses one. The diamond that
    // was shot does not count as a third colour.
    for (const auto& [row, rowsMove, lives] : {std::tuple("123", true, 4), {"12", true, 5}, {"123", false, 5}}) {
        m_level.SetShouldMoveRowsDown(rowsMove);
        Start({row});
        Miss();
        EXPECT_EQ(rules().GetCurrentLifeLevel(), lives) << row;
    }
}

TEST_F(ArcadeRules, ANewRowHasItsShareOfSecondColorsAndTheLevelsPattern) {
    m_level.SetMoveOneRowOnly(true);
    m_level.SetDoublePercent(10);
    Start({"123"});
    for (const float angle : {0, 5, 10, 15, 20, -5}) {
        Miss(angle);
    }
    // One row has come down, so the starting bubbles are now in the second row.
    EXPECT_TRUE(screen().Look().at(1).starts_with("123"));
    // Ten percent of 11 cells is 1.1, rounded up to 2.
    EXPECT_EQ(CountCells([](const Ball* ball) { return IsPlayable(ball->GetSecondaryColor()); }), 2);
    EXPECT_EQ(
        CountCells([](const Ball* ball) { return ball->IsTaken() && ball->GetSecondaryColor() == ball->GetColor(); }),
        0);

    m_level.SetRowsDownCounter(0);
    // The stone is in column 4 of the last of the 8 starting rows. New rows begin there when the
    // counter is 0.
    m_level.setColorAt(BallColor::Stone, 4, 7);
    // The 7 keeps a stone on the field, because new rows bring back just the fixed colours that
    // are still on it.
    Start({"1237"});
    rules().MoveRowDown(1);
    EXPECT_EQ(screen().At(0, 4).GetColor(), BallColor::Stone);
}

TEST_F(ArcadeRules, SeedsSpreadAfterAMissOnly) {
    Start({"33.11"});
    screen().At(0, 0).SetSpreadingType(2);
    rules().AfterBubblesLoaded();

    // Completes a group of three, so the turn is a hit and the seed does not spread.
    Play({0, 5}, 1);
    EXPECT_EQ(screen().GetAllSpreading().size(), 1u);
    Miss();
    EXPECT_EQ(screen().GetAllSpreading().size(), 2u);
}

// Boosts

TEST_F(ArcadeRules, OneBoostIsArmedAtATimeAndOnlyOutOfStock) {
    const Boost& bombs = Stock(BoostTypes::Bomb, 2);
    Stock(BoostTypes::Sniper, 0);
    Start({"123"});
    Load(4);
    // One boost has an empty stock and the next has none at all. Both are refused.
    EXPECT_FALSE(rules().setSniper());
    EXPECT_FALSE(rules().setFireBall());

    EXPECT_TRUE(rules().setBomb());
    EXPECT_FALSE(rules().setBomb());
    EXPECT_FALSE(rules().swap());
    // The boost leaves the stock when it is armed, not when it is fired, so taking it back has to
    // return it.
    EXPECT_EQ(bombs.GetCount(), 1);
    EXPECT_TRUE(rules().TakeBackBoost());
    EXPECT_FALSE(rules().TakeBackBoost());
    EXPECT_EQ(bombs.GetCount(), 2);

    EXPECT_TRUE(rules().swap());
    EXPECT_FALSE(rules().setBomb()) << "the cannon is busy";
    FinishTurn();
    // The swap moved the loaded 4 into the next place and cost no move.
    EXPECT_EQ(screen().GetNextBall()->GetColor(), BallColor::Yellow);
    EXPECT_THAT(screen().m_moves, IsEmpty());
}

TEST_F(ArcadeRules, ABombTakesItsNeighboursAndLeavesTheCannonsBallsAlone) {
    const Boost& bombs = Stock(BoostTypes::Bomb);
    Start({"1234576", "...1"});
    const int next = screen().GetNextBall()->GetUID();
    rules().setBomb();
    FireInto({1, 4}, 6);
    // The second shot comes while the bomb is in flight and must not count as a turn of its own.
    Fire(0);
    EXPECT_FALSE(rules().TakeBackBoost()) << "it is in flight";
    FinishTurn();

    // Above the bomb are the 5 and the stone, and beside it is the 1. All three are gone, the
    // stone too.
    EXPECT_EQ(screen().Look(), Picture{"1234..6"});
    EXPECT_EQ(screen().m_bombs, 1);
    EXPECT_EQ(bombs.GetCount(), 0);
    EXPECT_EQ(screen().m_turns, 1);
    EXPECT_THAT(m_sounds, ElementsAre("sounds_ogg/start.ogg", "sounds_ogg/boom.ogg"));
    EXPECT_EQ(rules().GetCurrentBoost(), BoostTypes::None);
    // The ball loaded before the shot is still in the cannon, and the next one is the same object
    // as before.
    EXPECT_EQ(screen().GetMyBall()->GetColor(), BallColor::Red);
    EXPECT_EQ(screen().GetNextBall()->GetUID(), next);
}

TEST_F(ArcadeRules, ASuperBombBurstsItsOwnCellOnly) {
    Stock(BoostTypes::SuperBomb);
    Start({"1234576"});
    rules().setSuperBomb();
    Play({1, 4}, 6);

    // The neighbours stay, and the one pop of 2 points is the bomb's own.
    EXPECT_EQ(screen().Look(), Picture{"1234576"});
    EXPECT_THAT(screen().m_points, ElementsAre(2));
    EXPECT_THAT(screen().m_moves, ElementsAre(1));
}

TEST_F(ArcadeRules, AMulticolorShotBurstsEveryGroupThatItTouchesButNoLoneBubble) {
    Stock(BoostTypes::Multicolor);
    Start({"66611226", "...3"});
    rules().setMulticolor();
    Play({1, 4}, 6);

    EXPECT_EQ(screen().Look(), Picture{"666....6"});
    // The shot touches a pair of 1s, a pair of 2s and the single 3. Five bubbles pop, the shot
    // included, for 2, 2, 2, 4 and 6. Then the 3 falls for 7.
    EXPECT_THAT(screen().m_points, ElementsAre(2, 2, 2, 4, 6, 7)) << "the lone bubble falls";
    EXPECT_EQ(screen().GetTotalBubbles(BallColor::Multicolor), 0);
}

TEST_F(ArcadeRules, AFireBallBurnsThroughItsLineAndDoesNotBounce) {
    Stock(BoostTypes::FireBall, 2);
    Start({"12345612345", "12345612345", "1234.712345"});
    rules().setFireBall();
    // At this angle the ball leaves at the side without hitting anything, so all 11 + 11 + 10
    // bubbles remain.
    Fire(60);
    FinishTurn();
    EXPECT_EQ(CountBubbles(), 32);
    EXPECT_THAT(screen().m_points, ElementsAre(2)) << "its own burst";

    rules().setFireBall();
    Fire(0);
    FinishTurn();
    // The second ball goes straight up through column 5 and takes the stone as well.
    EXPECT_EQ(screen().Look(), (Picture{"12345.12345", "12345.12345", "1234..12345"}));
    EXPECT_THAT(screen().m_moves, ElementsAre(1, 2));
    EXPECT_EQ(screen().m_turns, 2);
    EXPECT_EQ(screen().m_releasedSpares, 2);
    EXPECT_EQ(screen().m_bombs, 0);
}

TEST_F(ArcadeRules, ASniperStaysArmedUntilItHasABubbleInItsSight) {
    Stock(BoostTypes::Sniper);
    Start({"1239", "456", "123"});
    rules().setSniper();
    // Cells given as row and column: above the field, below it, beyond the last column, an empty
    // one, and a diamond. None is a valid target, so no shot leaves.
    for (const Cell cell : {Cell{-1, 1}, Cell{18, 1}, Cell{1, 11}, Cell{5, 5}, Cell{0, 3}}) {
        Snipe(cell);
        EXPECT_FALSE(rules().GetIfTouched());
    }
    EXPECT_THAT(screen().m_moves, IsEmpty());

    Snipe({1, 1});
    FinishTurn();
    EXPECT_EQ(screen().Look(), (Picture{"1239", "4.6", "123"}));
    EXPECT_THAT(screen().m_moves, ElementsAre(1));
}

TEST_F(ArcadeRules, ArmageddonBurstsATenthForNoMove) {
    const Boost& stock = Stock(BoostTypes::Armageddon, 2);
    Start({"12345612345"});
    // A single row is also the last one, from which nothing is taken. The refusal leaves the stock
    // as it was.
    EXPECT_FALSE(rules().armaggedon());
    EXPECT_EQ(stock.GetCount(), 2);

    Start({"12345612345", "12345612345"});
    EXPECT_TRUE(rules().armaggedon());
    // A tenth of 22 is 2, which leaves 20.
    EXPECT_EQ(CountBubbles(), 20);
    FinishTurn();
    EXPECT_EQ(screen().m_turns, 1);
    EXPECT_THAT(screen().m_moves, IsEmpty());
}

TEST_F(ArcadeRules, ArmageddonTakesWhatThereIsOutsideTheLastRow) {
    Stock(BoostTypes::Armageddon);
    Picture picture(18);
    picture.front() = "1";
    picture.back() = "22222222222";
    Start(picture);
    for (Ball* ball : screen().GetBubbles().back()) {
        ball->SetSecondaryColor(BallColor::Red);
    }

    EXPECT_TRUE(rules().armaggedon());
    // One pop: the single bubble at the top. The full last row is left alone, and its bubbles do
    // not count towards the choice.
    EXPECT_THAT(screen().m_points, ElementsAre(2));
}

TEST_F(ArcadeRules, ExtraLivesStopAtFive) {
    const Boost& ones = Stock(BoostTypes::OneLife, 2);
    Stock(BoostTypes::FullLives);
    Start({"123"});
    EXPECT_FALSE(rules().addOneLive());
    EXPECT_EQ(ones.GetCount(), 2);

    for (const float angle : {0, 5, 10}) {
        Miss(angle);
    }
    EXPECT_TRUE(rules().addOneLive());
    // Three misses leave 2 of 5 lives, and the boost makes it 3.
    EXPECT_EQ(screen().m_lives, std::pair(3, 5));
    EXPECT_TRUE(rules().setFullLive());
    EXPECT_EQ(screen().m_lives, std::pair(5, 5));
    EXPECT_FALSE(rules().setFullLive());
}

TEST_F(ArcadeRules, ASwitchedCannonComesBackWithTheBoostBall) {
    Start({"123"});
    rules().SwitchCannon("bomb.png");
    runSeconds(0.25f);
    // A quarter of a second into the switch the cannon is down at the lower edge. After the turn
    // it is back in its place.
    EXPECT_LT(screen().GetCannon()->getPositionY(), kHair);
    FinishTurn();

    EXPECT_NEAR(screen().GetCannon()->getPositionY(), ArcadeScreen::kCannonAt.y, kHair);
    EXPECT_FALSE(screen().GetMyBall()->GetSprite()->isVisible());
    EXPECT_TRUE(screen().GetBoostBall()->GetSprite()->isVisible());
}

// The bonus

TEST_F(ArcadeRules, EveryMoveLeftBecomesAMineAndTheWinComesAfterTheLast) {
    WinWith({"12345612345", "12345612345"});
    rules().SetCurrentMoves(27);
    // After a win this call starts the bonus instead of bringing a row down.
    rules().MoveRowDown(3);
    ASSERT_TRUE(runUntil([this] { return screen().GetAllBomb().size() == 3; }, 5));
    EXPECT_THAT(screen().m_endings, IsEmpty());
    AwaitEnding();

    // 27 is the value set above. The three moves left are then counted up one by one to 30, and 30
    // is reported again at the end.
    EXPECT_THAT(screen().m_moves, ElementsAre(27, 28, 29, 30, 30));
    EXPECT_THAT(screen().GetAllBomb(), IsEmpty());
    EXPECT_GT(rules().GetScore(), 0);
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::Won));
}

TEST_F(ArcadeRules, EveryFiveSecondsLeftBecomeAMine) {
    m_level.SetLevelMachanism(LevelMachnism::Time);
    m_level.SetTime(60);
    WinWith({"12345612345"});
    rules().SetCurrentTime(48);
    rules().OnWin(WinStep::LayMine);
    AwaitEnding();

    // Of the 12 seconds left, 5 and 5 become mines. The last 2 are just counted up to 60, so two
    // mines are heard.
    EXPECT_THAT(screen().m_times, ElementsAre(48, 53, 58, 60));
    EXPECT_EQ(TimesHeard("sounds_ogg/mine_hit.ogg"), 2);
}

TEST_F(ArcadeRules, TheWholeBonusSetsOffBombsAndClearsTheFieldOnlyWithMovesLeft) {
    // The bomb in column 1 takes itself and its two neighbours, leaving 3 of 6. With one move
    // left, at 29, the rest of the field is cleared as well.
    for (const auto& [moves, bubblesLeft] : {std::pair(30, 3), {29, 0}}) {
        WinWith({"123456"});
        screen().At(0, 1).SetIsBomb(true);
        rules().SetCurrentMoves(moves);
        rules().OnWin(WinStep::DetonateBombs);
        AwaitEnding();

        EXPECT_EQ(CountBubbles(), bubblesLeft);
        EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::Won));
    }
}

TEST_F(ArcadeRules, NoBonusFollowsALoss) {
    Start({"123"});
    // The game has not been won here, so this call must not start a bonus that ends in a win.
    rules().MoveRowDown(1);
    rules().SetCurrentMoves(30);
    rules().CheckWin(true);
    runSeconds(4);

    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::OutOfMoves));
}

TEST_F(ArcadeRules, PoppedRowsScoreOnlyWhenAskedTo) {
    Start({"123", "45"});
    bool done = false;
    rules().popRows(
        1, [&done] { done = true; }, true);
    // The row is empty at once, but the callback comes later, when the pops have run their course.
    EXPECT_EQ(screen().Look(), (Picture{"", "45"}));
    EXPECT_FALSE(done);

    rules().pophalf();
    AwaitEnding();
    EXPECT_TRUE(done);
    // The three points are for the row popped with scoring on. The two bubbles taken by pophalf
    // add none, although all five are released.
    EXPECT_THAT(screen().m_points, ElementsAre(7, 7, 7));
    EXPECT_EQ(screen().m_releasedSpares, 5);
}

TEST_F(ArcadeRules, AMulticolorTokenFindsTheOneBubbleThatIsFitForIt) {
    Start({"8928"});
    int arrivals = 0;
    const auto count = [&arrivals] { ++arrivals; };
    EXPECT_TRUE(rules().AddRandomMulticolor(count, {}, false));
    runSeconds(1);
    // The 8s are multicolour already and the 9 is a diamond, so the 2 is the one bubble that can
    // change.
    EXPECT_EQ(screen().Look(), Picture{"8988"});

    EXPECT_FALSE(rules().AddRandomMulticolor(count, {}, false));
    runSeconds(1);
    // The second call found nothing to change and returned false, so its callback did not run.
    EXPECT_EQ(arrivals, 1);
    EXPECT_THAT(m_sounds, IsEmpty());
}

}  // namespace
