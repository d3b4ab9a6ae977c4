/*
 * Plays turns of the puzzle rules on a screen that scrolls its field, shows the moves left and can
 * hold back a shot or a reload. Boards are drawn as text: a dot is an empty cell, a digit a colour
 * code, 7 a stone and 9 a diamond. The screen owns the level and the rules only point to it, so a
 * goal that a test changes on the level counts at the next check. Start opens a small drawn board,
 * while PlayLevel plays a real level shot by shot.
 */
#include "rules/PuzzleBubblesMode.h"

#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "levels/LevelCase.h"
#include "levels/LevelInitializer.h"
#include "tests/rules/RulesTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PuzzleScreen : public TestScreen<PuzzleBubblesModeProtocol> {
public:
    // The base class is built before m_level takes over the pointer, so the row count can still be
    // read from level there. The level fills the board first and the picture is painted over it;
    // an empty picture leaves the level's own bubbles in place.
    PuzzleScreen(std::unique_ptr<LevelInitializer> level, const Picture& picture)
        : TestScreen(std::max(level->GetInitRows(), static_cast<int>(picture.size()))), m_level(std::move(level)) {
        m_level->SetLevel(this);
        Paint(picture);
        GetMyBall()->SetColor(GetNewColor());
        GetNextBall()->SetColor(GetNewColor());
        m_rules = make<PuzzleBubblesMode>(this, m_level.get(), BoostMap{{BoostTypes::Bomb, &m_bombs}});
        m_rules->AfterBubblesLoaded();
    }

    std::optional<Cell> Landing(float angle) {
        return m_rules->Algorithm().Trace(this, angle, kCannonAt, true, [](Point) {});
    }

    int ScoreAdded(int /*points*/, int total) override { return m_shownScore = total; }
    void OnGameEnd(bool won, EOnGameEndReason reason) override {
        TestScreen::OnGameEnd(won, reason);
        m_rules->SetIfClose(true);
        m_rules->SetIfTouched(true);
        if (!won) m_rules->GameIsOver();
    }
    void MovesChanged(int moves) override { m_shownMoves = moves; }
    void LastBallExploded() override { ++m_bursts; }
    void BombFired() override { ++m_bombsFired; }

    Point GetCannonPosition() override { return kCannonAt; }
    float GetCannonRotation() override { return GetCannon()->getRotation(); }
    void SetCannonRotation(float degrees) override { GetCannon()->setRotation(degrees); }
    Ball* GetShootingBall() override { return m_shootingBall; }
    bool SetCurrentBallCalled() override {
        ++m_turns;
        return m_reloads;
    }
    // When this returns false, a shot that has landed stays in its cell and waits for resumeShoot.
    bool ShootAnnouncement() override { return !m_holdsShots; }

    BubblesNode* GetBubblesBatch() override { return m_field; }
    void AllocNewRows(int count) override {
        // The field has yet to start moving, so the new cells' sprites belong below the old ones.
        const Point drawnAt = m_field->getPosition();
        m_field->setPosition(m_fieldGoal);
        AddRows(count);
        // The move that follows is relative, so the field has to be back where it was drawn, or it
        // would jump.
        m_field->setPosition(drawnAt);
    }
    void MoveBubblesBatch(float duration, float dy, const std::function<void()>& done) override {
        // The goal changes at once while the node follows over time, so it already includes
        // scrolls that are still running.
        m_fieldGoal.y += dy;
        m_field->runAction(sequence({moveBy(duration, {0, dy}), call(done)}));
    }
    void MoveUpperBeam(float duration) override { m_scrollSeconds = duration; }

    // The level and the bomb counter are declared before m_rules, so they are destroyed only after
    // the screen has let go of the rules that point to them.
    std::unique_ptr<LevelInitializer> m_level;
    Boost m_bombs{BoostTypes::Bomb, nullptr};
    RefPtr<PuzzleBubblesMode> m_rules;
    bool m_reloads = true;
    bool m_holdsShots = false;
    int m_shownScore = 0;
    int m_shownMoves = 0;
    int m_bursts = 0;
    int m_bombsFired = 0;
    float m_scrollSeconds = 0;

private:
    RefPtr<Ball> m_shootingBall = AddBall(*m_cannonBalls, kCannonAt);
    Point m_fieldGoal;
};

class PuzzleRules : public RulesTest<PuzzleScreen> {
protected:
    static constexpr int kMoves = 10;
    /// Holds the middle of the top rows open, so that a shot straight up comes back down and is lost.
    static inline const Picture kChimney = Picture(16, "12");

    /// A level that pays 1 for a pop and 10 for a fall.
    void Start(const Picture& picture, int moves = kMoves) {
        auto level = std::make_unique<LevelInitializer>();
        level->SetLevelMachanism(LevelMachnism::Moves);
        level->SetMaxMoves(moves);
        Open(std::move(level), picture);
    }

    // A failed assertion leaves only this helper, and the test that called it goes on.
    void ArmBomb() {
        screen().m_bombs.SetCount(1);
        ASSERT_TRUE(rules().setBomb());
    }

    /// Plays a real level to its end, and returns the board after every shot.
    std::vector<Picture> PlayLevel(int number, int moves) {
        std::unique_ptr<LevelInitializer> level = LevelCase::getInstance()->GetLevelByIndex(number, 0);
        level->SetMaxMoves(moves);
        Open(std::move(level), Picture());
        std::vector<Picture> boards;
        // Allows moves + 1 shots, since losing the last one can grant another. The bound also ends
        // the loop if no ending is ever reported.
        while (screen().m_endings.empty() && !HasFatalFailure() && std::ssize(boards) <= moves) {
            PlayGreedily();
            boards.push_back(screen().Look());
        }
        return boards;
    }
};

TEST_F(PuzzleRules, ARealLevelIsWonAndTheSameSeedReplaysIt) {
    const std::vector<Picture> boards = PlayLevel(2, 90);
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::Won));
    EXPECT_EQ(rules().RemainingColors(), 0);
    const int score = rules().GetScore();
    // There is one board for each shot, so 90 less their number is the count of moves left, each
    // of which adds 300 at the win.
    EXPECT_GT(score, 300 * (90 - std::ssize(boards)));

    // The second run has to start from the same seed, or it would draw other colours than the
    // first.
    seedRandom(kSeed);
    EXPECT_EQ(PlayLevel(2, 90), boards);
    EXPECT_EQ(rules().GetScore(), score);
}

TEST_F(PuzzleRules, RunningOutOfMovesLosesOnceAndShakesTheBoardDown) {
    PlayLevel(1, 3);
    Node& bubble = *screen().At(0, 4).GetSprite();
    const float hungAt = bubble.getPositionY();

    // The collapse comes between 2.4 and 2.5 seconds after the last turn. The shot fired after it
    // is not counted, so the shots stay at three.
    runSeconds(2.4);
    EXPECT_EQ(screen().m_collapses, 0);
    runSeconds(0.1);
    EXPECT_EQ(screen().m_collapses, 1);
    EXPECT_LT(bubble.getPositionY(), hungAt - 1280);

    Fire(0);
    runSeconds(3);
    EXPECT_EQ(screen().m_shots, 3);
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::OutOfMoves));
}

// The first three bubbles of a burst pay 1 each and the next ones 2, 3 and 4, so a chain of six
// brings 1 + 1 + 1 + 2 + 3 + 4 = 12. A bubble that falls pays 10, so three that are cut loose by a
// burst of three make 33. Odd rows are shifted to the right: a shot at row 1, column 5 touches
// column 4 beside it and columns 5 and 6 above.
TEST_F(PuzzleRules, AShotBurstsItsGroupAndDropsWhatHungOnIt) {
    const struct {
        const char* what;
        Picture before;
        Cell into;
        Picture after;
        int score;
    } cases[] = {
        {"a pair sticks", {"2...1"}, {0, 5}, {"2...11"}, 0},
        {"three burst", {"2..11"}, {0, 5}, {"2"}, 3},
        {"a long chain pays more", {"2.11111"}, {0, 7}, {"2"}, 12},
        {"odd rows lean right", {"2....1", "....1"}, {1, 5}, {"2"}, 3},
        {"stones and multicolours are no wildcards", {"2..1871"}, {1, 4}, {"2..1871", "....1"}, 0},
        {"anything cut loose falls", {"2..11", "...7", "...93"}, {0, 5}, {"2"}, 3 + 30},
        {"a diamond holds on", {"2.911", "..3"}, {0, 5}, {"2.9", "..3"}, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Start(test.before);
        Play(test.into, 1);
        EXPECT_EQ(screen().Look(), test.after);
        EXPECT_EQ(screen().m_shownScore, test.score);
        EXPECT_EQ(screen().m_shownMoves, kMoves - 1);
        EXPECT_EQ(screen().m_turns, 1);
    }
}

TEST_F(PuzzleRules, FallingBubblesAreSparesThatGoBackOnceOutOfSight) {
    Start({"2..11", "...3", "...33"});
    screen().At(2, 4).SetColor(BallColor::GiftAvatar);
    Play({0, 5}, 1);
    EXPECT_THAT(screen().m_combos, ElementsAre(3));
    EXPECT_EQ(screen().m_gifts, 1);
    // The burst effects take the colour of the group, code 1, and not that of the bubbles that
    // fell.
    EXPECT_THAT(screen().m_burstTints, testing::Each(Ball::GetColor(BallColor::DarkBlue)));

    runSeconds(10);
    EXPECT_LT(screen().m_spares[0]->GetSprite()->getPositionY(), 0);
    EXPECT_EQ(screen().m_releasedSpares, 2) << "the avatar drifts for a minute";
}

TEST_F(PuzzleRules, SecondColoursMatchAndSlimeKeepsOffADirectHit) {
    Start({"2..31"});
    screen().At(0, 3).SetSecondaryColor(BallColor::DarkBlue);
    screen().At(0, 3).SetIsSlime(true);
    // The shot touches only column 4, so the slimed bubble is reached through the group and bursts
    // by its second colour. In the next board the slime is in column 4 and takes the hit itself,
    // and nothing bursts although three of a colour are in line.
    Play({0, 5}, 1);
    EXPECT_THAT(screen().Look(), ElementsAre("2"));

    Start({"2..11"});
    screen().At(0, 4).SetIsSlime(true);
    Play({0, 5}, 1);
    EXPECT_THAT(screen().Look(), ElementsAre("2..111"));
}

TEST_F(PuzzleRules, AWinTurnsEveryMoveLeftIntoABonusShot) {
    // The winning shot pays 3 and uses one move. Each move left then pays 300 and is counted down
    // to 0, so four moves left give 3 + 1200 = 1203.
    for (const int movesLeft : {0, 1, 4}) {
        Start({"7..11"}, movesLeft + 1);
        Play({0, 5}, 1);
        EXPECT_EQ(screen().m_shownScore, 3 + 300 * movesLeft);
        EXPECT_EQ(screen().m_shownMoves, 0);
        runSeconds(3);
        EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::Won));
    }
}

TEST_F(PuzzleRules, TheOtherGoalsAreJudgedByTheirOwnMeasure) {
    Start({"1123444"});
    LevelInitializer& level = *screen().m_level;
    screen().GetMyBall()->SetColor(BallColor::Pink);
    screen().GetNextBall()->SetColor(BallColor::Yellow);

    level.SetLevelGoal(LevelGoal::ClearColor);
    level.SetClearColor(BallColor::Yellow);
    // Passing false asks for the verdict alone: no ending is reported, even where the answer is
    // true.
    EXPECT_FALSE(rules().CheckWin(false));
    level.SetClearColor(BallColor::Pink);
    EXPECT_TRUE(rules().CheckWin(false));

    level.SetLevelGoal(LevelGoal::ClearIce);
    EXPECT_TRUE(rules().CheckWin(false));
    screen().At(0, 0).SetIceLevel(1);
    EXPECT_FALSE(rules().CheckWin(false));

    // With a score as the goal, reaching it is not enough while moves are left. At 0 moves, 100
    // points pass and 99 do not, unless the board is down to few enough colours.
    level.SetLevelGoal(LevelGoal::ReachScore);
    level.SetReachScore(100);
    rules().SetScore(100);
    EXPECT_FALSE(rules().CheckWin(false)) << "judged only when the moves are used up";
    rules().SetCurrentMoves(0);
    EXPECT_TRUE(rules().CheckWin(false));
    rules().SetScore(99);
    EXPECT_FALSE(rules().CheckWin(false));
    screen().Paint({"1111"});
    EXPECT_TRUE(rules().CheckWin(false)) << "two colours left";
    EXPECT_THAT(screen().m_endings, IsEmpty());
}

TEST_F(PuzzleRules, TheFieldScrollsToKeepItsLowestRowOnOneLine) {
    const SharedMembers& shared = *SharedMembers::getInstance();
    Picture pillar(7, ".....2");
    pillar.resize(10, ".....1");
    Start(pillar);
    const float line = screen().At(9, 5).GetPosition().y;

    // Row 10 becomes the lowest row, so the field scrolls up by one row to bring it to the height
    // that row 9 had.
    Play({10, 5}, 3);
    EXPECT_EQ(shared.GetInitRows(), 11);
    EXPECT_EQ(std::ssize(screen().GetBubbles()), shared.GetRows());
    EXPECT_NEAR(screen().At(10, 5).GetPosition().y, line, kHair);

    // Rows 7 to 10 go, but the scroll stops with the eight rows that are always in view.
    Play({9, 4}, 1);
    EXPECT_EQ(shared.GetInitRows(), 8);
    EXPECT_NEAR(screen().At(7, 5).GetPosition().y, line, kHair);
    EXPECT_NEAR(screen().At(0, 5).GetPosition().y, shared.GetTopHeight(), kHair);
    // Going from 11 rows to 8 is a scroll of three rows at 0.26 seconds each, 0.78 in all.
    EXPECT_FLOAT_EQ(screen().m_scrollSeconds, 3 * 0.26f);
    EXPECT_LT(screen().WorstMisplacement(), kHair);
    EXPECT_EQ(screen().m_turns, 2);
}

TEST_F(PuzzleRules, AHangingRopeReachesBelowItsBubble) {
    Start({"1...2", "7"});
    BallRopeManager& ropes = screen().AddRopes();
    ropes.addRope(&screen().At(0, 0), &screen().At(0, 4));
    EXPECT_EQ(rules().CheckIfLowInitRows().reach, 2) << "tied at both ends, it is level";

    ropes.BallShouldFall(&screen().At(0, 4));
    // The loose rope hangs from row 0 and is as long as the four columns it spanned, so it reaches
    // 1 + 4 = 5 rows down, deeper than the stone's 2. It does not count in low.
    EXPECT_EQ(rules().CheckIfLowInitRows().reach, 1 + 4);
    EXPECT_EQ(rules().CheckIfLowInitRows().low, 1);
}

TEST_F(PuzzleRules, AFieldThatReachesFarBelowItsLineIsLost) {
    Start(Picture(33, "1"));
    SharedMembers::getInstance()->SetInitRows(9);
    EXPECT_FALSE(rules().CheckWin(true));
    EXPECT_THAT(screen().m_endings, IsEmpty());

    // 33 rows are 24 more than a line of 9 and still pass, but 25 more than a line of 8 and lose.
    // CheckWin is called twice to show that the loss is reported once.
    SharedMembers::getInstance()->SetInitRows(8);
    EXPECT_FALSE(rules().CheckWin(true));
    EXPECT_FALSE(rules().CheckWin(true));
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::ReachedBottom));
}

TEST_F(PuzzleRules, AShotWithNoRoomToLandCostsNothing) {
    Start({"12"});
    // With every cell taken the shot has nowhere to land, so it is refused before anything is
    // spent: the move, the bomb and the boost all stay.
    for (Ball* ball : GridSearch(screen()).AllCells()) {
        ball->SetColor(BallColor::Red);
    }
    ArmBomb();
    Fire(0);
    EXPECT_FALSE(rules().GetIfTouched());
    runSeconds(1);
    EXPECT_EQ(rules().GetCurrentMoves(), kMoves);
    EXPECT_EQ(rules().GetCurrentBoost(), BoostTypes::Bomb);
    EXPECT_EQ(screen().m_bombsFired, 0);
}

TEST_F(PuzzleRules, TheScreenCanHoldBackTheReload) {
    Start({"12"});
    screen().m_reloads = false;
    // The ids identify the balls themselves, so a reload that happened to bring the same colours
    // would still be noticed.
    const int current = screen().GetMyBall()->GetUID();
    const int next = screen().GetNextBall()->GetUID();
    rules().NewTurn();
    EXPECT_EQ(screen().GetMyBall()->GetUID(), current);
    EXPECT_EQ(screen().GetNextBall()->GetUID(), next);
}

TEST_F(PuzzleRules, OtherBoostsBurstAnyGroupButAFireBallSticks) {
    // The shot meets a single bubble of its colour. That pair would stick after a plain shot, but
    // Sniper bursts it, while FireBall leaves both on the board. Either boost is gone after the
    // turn.
    const std::pair<BoostTypes, Picture> cases[] = {{BoostTypes::Sniper, {"2"}}, {BoostTypes::FireBall, {"2...11"}}};
    for (const auto& [boost, after] : cases) {
        Start({"2...1"});
        rules().SetCurrentBoost(boost);
        Play({0, 5}, 1);
        EXPECT_EQ(screen().Look(), after);
        EXPECT_EQ(rules().GetCurrentBoost(), BoostTypes::None);
    }
}

TEST_F(PuzzleRules, LosingTheLastShotGrantsOneMore) {
    Start(kChimney, 1);
    // The last shot goes up the open middle, finds no cell and comes back. The counter shows 0,
    // yet the game goes on for one extra shot, and losing that one as well ends it.
    Fire(0);
    FinishTurn();
    EXPECT_EQ(screen().Look(), kChimney);
    EXPECT_EQ(screen().m_shownMoves, 0);
    EXPECT_THAT(screen().m_endings, IsEmpty());

    Fire(0);
    FinishTurn();
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::OutOfMoves));
}

TEST_F(PuzzleRules, AimingDuringAFlightDoesNotChangeHowItEnds) {
    Start(kChimney);
    FireInto({16, 1}, 3);
    // Landing traces with the same Algorithm object that the flight uses. Its answer of no landing
    // must not take the flying shot's cell away. The second half is the reverse: the shot is lost
    // although a trace during its flight finds a cell.
    ASSERT_FALSE(screen().Landing(0));
    FinishTurn();
    EXPECT_TRUE(screen().At(16, 1).GetSprite()->isVisible());

    Fire(0);
    ASSERT_TRUE(screen().Landing(-30));
    FinishTurn();
    runSeconds(1);
    EXPECT_EQ(screen().m_turns, 2);
    EXPECT_EQ(TimesHeard(SharedFiles::getInstance()->GetBallApearSound()), 1);
}

TEST_F(PuzzleRules, AQuickShotIntoARecoilingCellEndsOnIt) {
    Start({"2..11"});
    Play({0, 5}, 1);
    ASSERT_GT(screen().WorstMisplacement(), 1);
    Play({0, 4}, 2);
    runSeconds(1);
    EXPECT_LT(screen().WorstMisplacement(), kHair);
}

TEST_F(PuzzleRules, ABombTakesItsRingAndLeavesTheCannonAsItWas) {
    Start({"2..3749", "....5"});
    screen().GetNextBall()->SetColor(BallColor::Pink);
    ArmBomb();
    EXPECT_FALSE(rules().swap());
    // From row 1, column 5 the bomb touches the 4, the 5 and the diamond, and the diamond
    // withstands it. The stone in column 4 is not next to that cell.
    FireInto({1, 5}, 3);
    // Comes while the bomb is still in flight and has no effect, so just one bomb is counted.
    Fire(0);
    FinishTurn();

    EXPECT_THAT(screen().Look(), ElementsAre("2..37.9"));
    EXPECT_EQ(screen().m_shownScore, 3);
    EXPECT_EQ(screen().m_bombsFired, 1);
    EXPECT_EQ(screen().m_bombs.GetCount(), 0);
    EXPECT_EQ(rules().GetCurrentBoost(), BoostTypes::None);
    EXPECT_EQ(screen().GetMyBall()->GetColor(), BallColor::LightBlue);
    EXPECT_EQ(screen().GetNextBall()->GetColor(), BallColor::Pink);
}

TEST_F(PuzzleRules, ABombIsRefusedWithoutStockACounterOrAFreeCannon) {
    Start({"12"});
    EXPECT_FALSE(rules().setBomb());
    EXPECT_FALSE(make<PuzzleBubblesMode>(&screen(), screen().m_level.get(), BoostMap())->setBomb());

    // After the refusals for empty stock and for a missing counter come those for a shot in flight
    // and for a bomb that is already armed. Only the accepted call takes from the stock, so 2
    // becomes 1.
    screen().m_bombs.SetCount(2);
    Fire(0);
    EXPECT_FALSE(rules().setBomb());
    FinishTurn();
    EXPECT_TRUE(rules().setBomb());
    EXPECT_FALSE(rules().setBomb());
    EXPECT_EQ(screen().m_bombs.GetCount(), 1);
}

TEST_F(PuzzleRules, ALostBombBurstsNothingAndEndsItsTurn) {
    Start(kChimney);
    Play({16, 1}, 3);
    const Picture before = screen().Look();
    // A field that is off its line scrolls first, which keeps the bomb armed past the end of its flight.
    screen().At(17, 1).SetColor(BallColor::Red);
    ArmBomb();
    Fire(0);
    FinishTurn();

    // The red cell was there only to make the field scroll; it is cleared so that the board can be
    // compared with the earlier one.
    screen().At(17, 1).SetColor(BallColor::None);
    EXPECT_EQ(screen().Look(), before);
    EXPECT_EQ(rules().GetCurrentBoost(), BoostTypes::None);
    // The first shot and the lost bomb cost a move each: 10 - 2 = 8.
    EXPECT_EQ(screen().m_shownMoves, kMoves - 2);
}

TEST_F(PuzzleRules, ABurstEndsItsTurnOnceWhateverBecomesOfItsLastBall) {
    // A mine in the group takes the last ball before its time.
    Start({"2..11"});
    // The shot bursts first for 1. The mine beside it then takes column 3, the last ball of the
    // chain, along with itself for 2 more.
    screen().At(0, 4).SetIsBomb(true);
    Play({0, 5}, 1);
    runSeconds(1);
    EXPECT_THAT(screen().Look(), ElementsAre("2"));
    EXPECT_EQ(screen().m_shownScore, 1 + 2);
    EXPECT_EQ(screen().m_bursts, 1);

    // A bomb hits an iced last ball in every pass.
    Start({"2...34"});
    // Ice of level 2 outlasts the first hit, so this ball is hit again until it is gone. The end
    // of the burst must still be reported just once.
    screen().At(0, 5).SetIceLevel(2);
    ArmBomb();
    Play({1, 4}, 2);
    runSeconds(1);
    EXPECT_THAT(screen().Look(), ElementsAre("2"));
    EXPECT_EQ(screen().m_bursts, 1);
}

TEST_F(PuzzleRules, MinesLeftAfterAWinGoOffOneByOne) {
    Start({"12..34..7"});
    screen().At(0, 0).SetIsBomb(true);
    screen().At(0, 5).SetIsBomb(true);
    rules().SetIfClose(true);
    rules().OnWin(PuzzleBubblesMode::WinStep::DetonateBombs);

    // The first mine goes off within a second and takes column 1 along; the second follows within
    // the next half second and takes column 4. The win is reported only after both, and the stone
    // stays.
    runSeconds(1);
    EXPECT_THAT(screen().Look(), ElementsAre("....34..7"));
    EXPECT_THAT(screen().m_endings, IsEmpty());
    runSeconds(0.5);
    EXPECT_THAT(screen().Look(), ElementsAre("........7"));
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::Won));
}

TEST_F(PuzzleRules, SwappingNeedsTwoColoursAndAFreeCannon) {
    Start({"12"});
    screen().GetNextBall()->SetColor(BallColor::Pink);
    Load(2);
    // The next ball is pink, which is code 2, so both balls have the same colour and the swap is
    // refused.
    EXPECT_FALSE(rules().swap());

    Load(1);
    EXPECT_TRUE(rules().swap());
    // Refused because the first swap is still under way.
    EXPECT_FALSE(rules().swap());
    FinishTurn();
    EXPECT_EQ(screen().GetMyBall()->GetColor(), BallColor::Pink);
    EXPECT_EQ(screen().GetNextBall()->GetColor(), BallColor::DarkBlue);
}

TEST_F(PuzzleRules, TheCannonFollowsTheFingerShortOfLevel) {
    Start({"12"});
    const std::pair<Point, float> cases[] = {{{0, 300}, 0},    {{200, 200}, 45}, {{-200, 200}, -45}, {{200, 0}, 87},
                                             {{200, -50}, 87}, {{-200, 0}, -87}, {{-200, -50}, -87}};
    for (const auto& [offset, rotation] : cases) {
        Touch(offset);
        rules().OnFingerDown();
        EXPECT_NEAR(screen().GetCannonRotation(), rotation, kHair) << offset.x << ", " << offset.y;
    }

    // The cannon still stands at -87 from the last case, which shows that this touch did not turn
    // it. The offsets of 89 and 90 are 125.9 and 127.3 away from the cannon, and the cut-off lies
    // between them.
    Touch({89, 89});
    rules().OnFingerMove();
    EXPECT_FALSE(screen().GetTarget()->isVisible());
    EXPECT_NEAR(screen().GetCannonRotation(), -87, kHair);
    Touch({90, 90});
    rules().OnFingerMove();
    EXPECT_TRUE(screen().GetTarget()->isVisible());
    EXPECT_NEAR(screen().GetCannonRotation(), 45, kHair);
}

TEST_F(PuzzleRules, AHeldShotWaitsUntilItIsResumed) {
    Start({"2..11"});
    screen().m_holdsShots = true;
    FireInto({0, 5}, 1);
    runSeconds(3);
    // The shot has landed and completes three in a row, but the group does not burst until the
    // shot is resumed.
    EXPECT_THAT(screen().Look(), ElementsAre("2..111"));

    rules().resumeShoot();
    FinishTurn();
    EXPECT_THAT(screen().Look(), ElementsAre("2"));
}

TEST_F(PuzzleRules, TheRulesMayBeDroppedAtAnyMoment) {
    // The first board keeps its 2, so play goes on after the burst. The second is emptied by the
    // shot, so the rules are also dropped in the middle of a win with two moves left.
    for (const Picture& picture : {Picture{"2..11", "...3"}, Picture{"...11", "...3"}}) {
        ExpectToSurviveLosingTheRules(
            [&] {
                Start(picture, 3);
                FireInto({0, 5}, 1);
            },
            120);
    }
}

}  // namespace
