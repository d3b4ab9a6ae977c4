/*
 * Plays turns of the classic rules on boards drawn as text and checks what the screen, the score
 * and the sounds were left with. In a picture each string is a row: a dot is an empty cell, a
 * digit is a colour code, 7 is a stone and 9 a diamond. Cells are given as row and column. Open
 * starts on a fresh screen with its own rules, a shot is loaded and fired, and time runs until the
 * turn is over. Saved lives have to be in the store before Open, because the rules read them when
 * they are made.
 */
#include "rules/BaseBubblesMode.h"

#include "board/DollsBubbleManager.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Armature.h"
#include "engine/render/ArmatureCache.h"
#include "shared/StoreKeys.h"
#include "tests/rules/ClassicTestScreen.h"
#include "tests/rules/RulesTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ClassicScreen : public ClassicTestScreen<BaseBubblesMode> {
public:
    // The argument is evaluated before Start runs, so the rules are made, and read any saved game,
    // while the board is still unpainted.
    explicit ClassicScreen(const Picture& picture) { Start(picture, make<BaseBubblesMode>(this)); }
};

class ClassicRules : public RulesTest<ClassicScreen> {
protected:
    // Affects only rules that are made afterwards, so call it before Open. The flag is needed too:
    // without it the stored progress is ignored.
    void SaveLives(int lives, int maxLives) {
        store().setBool(StoreKeys::kGameSaved, true);
        store().setInt(StoreKeys::kCurrentLifeLevel, lives);
        store().setInt(StoreKeys::kMaxLifeLevel, maxLives);
    }

    /// Shoots a diamond, which matches nothing.
    void Miss(float angle) {
        Load(9);
        Fire(angle);
        FinishTurn();
    }

    // Keeps the order of the rules' own list, in which seeds that have just spread come last;
    // callers compare against that order.
    std::vector<Cell> Seeds() {
        std::vector<Cell> cells;
        for (const Ball* seed : screen().GetAllSpreading()) {
            cells.push_back(seed->GetCell());
        }
        return cells;
    }
};

TEST_F(ClassicRules, AGroupPopsOneByOneAndTheScreenHasTheLastWordOnTheScore) {
    Open(Picture{"2.11111", "..7"});
    screen().m_scoreFactor = 3;
    SharedMembers::getInstance()->SetStoneNum(1);
    FireInto({0, 7}, 1);
    ASSERT_TRUE(runUntil([this] { return rules().GetScore() > 0; }));
    EXPECT_THAT(screen().Look(), ElementsAre("2.11111", "..7")) << "only the shot has popped so far";
    FinishTurn();

    EXPECT_THAT(screen().Look(), ElementsAre("2"));
    // Six bubbles pop: the first three pay 10 each, the next ones 20, 30 and 40. The stone that
    // hung on them falls for 100. That makes 220, which the screen's factor of 3 turns into 660.
    EXPECT_THAT(screen().m_points, ElementsAre(10, 10, 10, 20, 30, 40, 100));
    EXPECT_EQ(rules().GetScore(), 3 * 220);
    EXPECT_EQ(TimesHeard(SharedFiles::getInstance()->GetExplodeSound(0)), 6);
    EXPECT_EQ(SharedMembers::getInstance()->GetStoneNum(), 0);
    EXPECT_EQ(rules().GetCurrentLifeLevel(), 5);
    EXPECT_EQ(screen().GetMyBall()->GetColor(), BallColor::Pink) << "the only colour left";
}

// A miss costs a life, and a miss with none left brings in a row and refills to the next maximum:
// 3 after 5, 1 after 3, then 5 again. Starting from 5 of 5, the rows therefore come with the
// sixth, tenth and twelfth miss.
TEST_F(ClassicRules, MissesUseUpFiveThenThreeThenOneLife) {
    Open(Picture(2, "12345612345"));
    const std::pair<int, int> lives[] = {{4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}, {3, 3},
                                         {2, 3}, {1, 3}, {0, 3}, {1, 1}, {0, 1}, {5, 5}};
    int fullRows = 2;
    float angle = -18;
    for (const auto& expected : lives) {
        Miss(angle += 3);
        EXPECT_EQ(screen().m_lives, expected);
        // Lives equal the maximum only right after a refill. All six colours are on the board, so
        // a refill brings just one row.
        if (expected.first == expected.second) ++fullRows;
        // When no dot or 9 is found, the result is npos, which is greater than 11. In a row of 11
        // a gap or diamond is found at 10 at the latest, so such a row does not count as full.
        const auto isFull = [](const std::string& row) { return row.size() == 11 && row.find_first_of(".9") > 11; };
        EXPECT_EQ(std::ranges::count_if(screen().Look(), isFull), fullRows);
    }
}

TEST_F(ClassicRules, ADropAddsARowForEveryMissingColour) {
    const struct {
        const char* top;
        int gameType;
        size_t newRows;
    } cases[] = {{"12345612345", 1, 1}, {"12345612345", 2, 2}, {"11223311223", 1, 4}, {"11111111111", 2, 7}};
    // The number of new rows is the game type plus one for each of the six colours that the top
    // row lacks. Three colours at type 1 give 3 + 1 = 4, and a single colour at type 2 gives 5 + 2
    // = 7.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.newRows);
        SaveLives(0, 5);
        SharedMembers::getInstance()->SetCurrGameType(test.gameType);
        Open(Picture{test.top});
        Miss(0);

        const Picture board = screen().Look();
        // The two extra rows are the old top row, now below the new ones, and the diamond that was
        // shot under it.
        ASSERT_EQ(board.size(), test.newRows + 2);
        EXPECT_EQ(board[test.newRows], test.top);
        EXPECT_LT(screen().WorstMisplacement(), kHair);
        for (const Ball* ball : GridSearch(screen(), static_cast<int>(test.newRows)).AllCells()) {
            // New bubbles take only colours that the old top row had, so a missing colour does not
            // come back with them.
            EXPECT_THAT(test.top, testing::HasSubstr(std::to_string(ToCode(ball->GetColor()))));
            EXPECT_TRUE(ball->GetSprite()->isShowing(Ball::GetAnimationAtlas(ball->GetColor())));
        }
    }
}

TEST_F(ClassicRules, NewRowsShowEmptyUntilTheyComeInLowestFirst) {
    Open(Picture{"12"});
    screen().At(0, 0).SetSecondaryColor(BallColor::Pink);
    screen().At(0, 0).updateSprite();
    // Looks at what both sprites show and not at the cell's colour, since the frame for no colour
    // is what hides a row until it comes in.
    const auto showsEmpty = [this](int row) {
        const SpriteFrame* empty = Ball::GetAnimationAtlas(BallColor::None);
        return screen().At(row, 0).GetSprite()->isShowing(empty) &&
               screen().At(row, 0).GetSpriteHalf()->isShowing(empty);
    };

    // The checks fall at 0.1, 0.35, 0.45 and 0.6 seconds. Row 1 appears between the first two, row
    // 0 between the next two, and the turn ends only after both.
    rules().MoveRowDown(2);
    runSeconds(0.1);
    EXPECT_TRUE(showsEmpty(0) && showsEmpty(1));
    runSeconds(0.25);
    EXPECT_TRUE(showsEmpty(0));
    EXPECT_FALSE(showsEmpty(1));
    runSeconds(0.1);
    EXPECT_FALSE(showsEmpty(0));
    EXPECT_EQ(screen().m_turns, 0);
    runSeconds(0.15);
    EXPECT_EQ(screen().m_turns, 1);
    EXPECT_EQ(screen().At(2, 0).GetSecondaryColor(), BallColor::Pink);
}

TEST_F(ClassicRules, ClearingAllButTheStonesWinsOnce) {
    Open(Picture{"7..11", "7..2"});
    // The three 1s pop, the 2 below them loses its hold and falls, and only the stones in column 0
    // stay. The two seconds that follow leave time for a second win to show up.
    Play({0, 5}, 1);
    runSeconds(2);
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::Won));
    EXPECT_TRUE(rules().GetIfTouched());
}

TEST_F(ClassicRules, ABubbleInTheLastTwoRowsLosesButAStoneDoesNot) {
    Picture pillars(16, "7....1");
    pillars.resize(17, "7");
    Open(pillars);
    EXPECT_FALSE(rules().CheckWin(true));
    EXPECT_THAT(screen().m_endings, IsEmpty());

    // Rows run from 0 to 17, so row 16 is the first of the last two. The stone already there was
    // let through by CheckWin, but the 2 that lands beside it in column 5 ends the game.
    Play({16, 5}, 2);
    runSeconds(2.5);
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::ReachedBottom));
    EXPECT_EQ(screen().m_collapses, 1);
    EXPECT_TRUE(rules().GetIfTouched());
}

TEST_F(ClassicRules, AFieldAtTheCannonLosesStonesAndAllAndTakesNoShot) {
    // A stone in the corner of the last row stands in no shot's way, and one in its middle in every shot's.
    Picture field(17);
    field[0] = ".1";
    field.push_back("7");
    Open(field);
    EXPECT_FALSE(rules().CheckWin(true));
    EXPECT_THAT(screen().m_endings, IsEmpty());

    field.back() = "7....7";
    Open(field);
    // The shot is turned down without touching the board; the loss is reported only by the
    // CheckWin that follows.
    Fire(0);
    EXPECT_FALSE(rules().GetIfTouched()) << "the shot is refused";
    EXPECT_EQ(screen().Look(), field);
    EXPECT_FALSE(rules().CheckWin(true));
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::ReachedBottom));
}

TEST_F(ClassicRules, ARowDropThatPushesStonesToTheCannonLoses) {
    SaveLives(0, 5);
    Picture pillar(15, ".....7");
    pillar[0] = "1....7";
    Open(pillar);
    // Five of the six colours are missing, so this miss brings five rows on top of the usual one.
    // Fifteen rows and six more are 21, beyond the 18 of the board, so the column of stones
    // arrives at the cannon.
    Play({1, 0}, 9);
    runSeconds(3);
    EXPECT_EQ(screen().Look().size(), 18u) << "six new rows";
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::ReachedBottom));
    EXPECT_EQ(screen().m_collapses, 1);
}

TEST_F(ClassicRules, TheLastRowNeverMatches) {
    Open(Picture(17, ".....1"));
    // The shot touches the 1 at row 16, column 5, and so joins a long column of its own colour.
    // Still nothing bursts or scores, because a bubble in row 17 ends the game.
    Play({17, 4}, 1);
    EXPECT_EQ(rules().GetScore(), 0);
    EXPECT_THAT(screen().m_endings, ElementsAre(EOnGameEndReason::ReachedBottom));
}

TEST_F(ClassicRules, ATurnIsSettledOnlyOnceNothingOfItChangesAnyMore) {
    // Colour 1 completes a group of three and pops it. Colour 3 matches nothing at that cell and,
    // with no lives left, brings in new rows.
    for (const int color : {1, 3}) {
        SaveLives(0, 5);
        Open(Picture{"2..11", "...3"});
        const auto state = [this] {
            return std::tuple(screen().Look(), rules().GetScore(), rules().GetCurrentLifeLevel(),
                              screen().GetMyBall()->GetColor(), screen().GetNextBall()->GetColor());
        };
        EXPECT_TRUE(rules().IsTurnSettled());
        FireInto({0, 5}, color);
        EXPECT_FALSE(rules().IsTurnSettled());

        ASSERT_TRUE(runUntil([this] { return rules().IsTurnSettled(); }));
        const auto settled = state();
        runSeconds(3);
        EXPECT_EQ(state(), settled);
    }
}

TEST_F(ClassicRules, ASavedGameBringsItsScoreAndLivesWithinTheIcons) {
    store().setInt(StoreKeys::kCurrScore, 740);
    Open(Picture{"1"});
    // The store holds 740, but kGameSaved is not set yet, so the score starts at 0.
    EXPECT_EQ(rules().GetScore(), 0);

    // Each pair is lives and maximum. The maximum is held to 1 to 5 and the lives to 0 up to that
    // corrected maximum, so -4 of -4 becomes 0 of 1, and 4 of 3 becomes 3 of 3.
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{2, 3}, {2, 3}}, {{99, 99}, {5, 5}}, {{-4, -4}, {0, 1}}, {{4, 3}, {3, 3}}};
    for (const auto& [saved, restored] : cases) {
        SaveLives(saved.first, saved.second);
        const auto resumed = make<BaseBubblesMode>(&screen());
        EXPECT_EQ(std::pair(resumed->GetCurrentLifeLevel(), resumed->GetMaxLifeLevel()), restored);
        EXPECT_EQ(resumed->GetScore(), 740);
    }
}

TEST_F(ClassicRules, AQuickShotIntoARecoilingCellEndsOnIt) {
    Open(Picture{"2..11"});
    Play({0, 5}, 1);
    // The turn is over while the cells are still swinging back from the hit, so the next shot
    // heads for a cell whose sprite is out of place.
    ASSERT_GT(screen().WorstMisplacement(), 1);
    Play({0, 4}, 2);
    runSeconds(1);
    EXPECT_LT(screen().WorstMisplacement(), kHair);
}

TEST_F(ClassicRules, TheCannonTurnsInWholeDegrees) {
    Open(Picture{"1"});
    // Angles are rounded up to a whole degree: atan(100 / 300) is 18.43, which becomes 19 on the
    // right and -18 on the left. A finger below the cannon gives 87 degrees to its own side, and
    // to the right when it is straight below.
    const std::pair<Point, float> cases[] = {{{0, 300}, 0},    {{100, 300}, 19}, {{-100, 300}, -18},
                                             {{200, -50}, 87}, {{0, -50}, 87},   {{-200, -50}, -87}};
    for (const auto& [offset, rotation] : cases) {
        Touch(offset);
        rules().OnFingerDown();
        EXPECT_EQ(screen().GetCannon()->getRotation(), rotation) << offset.x << ", " << offset.y;
        EXPECT_EQ(screen().GetCannonBackPart()->getRotation(), rotation);
    }
}

TEST_F(ClassicRules, TheCannonsEffectStartsAtItsMouthAndPointsItsWay) {
    Open(Picture{"1"});
    Node& cannon = *screen().GetCannon();
    cannon.setContentSize({60, 120});
    cannon.setRotation(-30);
    // No effect node is set at this point, so the call has to get by without one.
    rules().RunCannonParticlesAnimation("an effect that the screen lacks");

    screen().m_cannonEffect = Node::create();
    rules().RunCannonParticlesAnimation("puff");
    // At 30 degrees the box of a 60 by 120 cannon is 60 * 0.5 + 120 * 0.866 = 133.9 high, which
    // puts the mouth about 33.5 to the left of the cannon's position and 38.7 above it.
    const float height = cannon.getBoundingBox().size.height;
    const Point mouth = ClassicScreen::kCannonAt + Point(-0.25f * height, 0.28868f * height);
    EXPECT_LT(screen().m_cannonEffect->getPosition().distanceTo(mouth), kHair);
    EXPECT_EQ(screen().m_cannonEffect->getRotation(), -30);
}

TEST_F(ClassicRules, IceAndSeedsResistAndAMineTakesItsNeighbours) {
    Open(Picture{"2111111", "....3"});
    screen().At(0, 1).SetIceLevel(2);
    screen().At(0, 2).SetSpreadingType(1);
    screen().At(0, 5).SetIsBomb(true);
    // The chain runs leftwards from the shot. The shot and column 6 pay 10 each, and the mine in
    // column 5 pays 90 for itself, column 4 and the 3 below. The 20 for column 4 is then skipped,
    // and columns 3, 2 and 1 go on with 30, 40 and 50. The seed and the ice lose one level each
    // and stay on the board.
    Play({0, 7}, 1);

    EXPECT_THAT(screen().Look(), ElementsAre("211"));
    EXPECT_EQ(screen().At(0, 1).GetIceLevel(), 1);
    EXPECT_EQ(screen().At(0, 2).GetSpreadingType(), 0);
    // The mine is third in the chain and takes three cells; the bubble after it is gone by its turn.
    EXPECT_THAT(screen().m_points, ElementsAre(10, 10, 90, 30, 40, 50));
    EXPECT_EQ(TimesHeard(SharedFiles::getInstance()->GetPaperSound()), 1);
    EXPECT_EQ(screen().m_turns, 1);
}

TEST_F(ClassicRules, EachGroupOfSeedsGrowsByOneBubbleAtATime) {
    Open(Picture{"1111.717", "1.....1"});
    for (const int column : {1, 2, 6}) {
        screen().At(0, column).SetSpreadingType(2);
    }
    // The seeds were set after Open, so the rules have to go over the board again to list them.
    rules().AfterBubblesLoaded();
    EXPECT_TRUE(rules().CanSpread(2, 0, 1));
    EXPECT_FALSE(rules().CanSpread(3, 0, 1)) << "a seed of another type";
    EXPECT_FALSE(rules().CanSpread(2, 0, 5)) << "a stone";

    rules().SpreadSeeds();
    // The seeds in columns 1 and 2 touch and grow as one group, into column 3. The one in column 6
    // sits between two stones and can only grow into the bubble below it.
    EXPECT_THAT(Seeds(), ElementsAre(Cell{0, 1}, Cell{0, 2}, Cell{0, 6}, Cell{0, 3}, Cell{1, 6}));
    rules().SpreadSeeds();
    // The second group has no bubble left to grow into, so only the first one gains: 5 + 1 = 6.
    EXPECT_EQ(Seeds().size(), 6u);
    EXPECT_EQ(Seeds().back(), (Cell{0, 0}));
}

TEST_F(ClassicRules, DollsFlyOffWhetherTheirBubblesPopOrFall) {
    ArmatureCache::instance().addFile("treasure_babybubble.ExportJson");
    ArmatureCache::instance().addFile("treasurebaby_fly.ExportJson");
    Open(Picture{"2..11", "...3"});
    DollsBubbleManager& dolls = *screen().GetDollsBubbleManager();
    // One doll is on the 2 that stays, one on a bubble that pops and one on a bubble that falls.
    for (const Cell cell : {Cell{0, 0}, Cell{0, 4}, Cell{1, 3}}) {
        dolls.addDollbuble(screen().GetBubbleAt(cell));
    }
    Play({0, 5}, 1);

    EXPECT_EQ(dolls.getAllDolls(), 1);
    ASSERT_EQ(screen().GetDollsNode()->getChildren().size(), 2u);
    // The reference keeps the doll alive after its parent has let go of it, so that its last
    // position can still be read.
    const RefPtr<Node> doll = screen().GetDollsNode()->getChildren().front();
    runSeconds(4);
    EXPECT_THAT(screen().GetDollsNode()->getChildren(), IsEmpty());
    EXPECT_GT(doll->getPositionX(), director().getWinSize().width);
}

TEST_F(ClassicRules, AParachutingDollGrowsAsItComesDown) {
    Open(Picture{"1"});
    const float ground = 0.15f * ClassicScreen::kBallWidth;
    // The scale grows from 1.05 at the top of the drop to 1.25 at the ground and is held to that
    // range: 500 of 1000 above the ground gives 1.15. A drop of zero height also gives 1.25.
    EXPECT_FLOAT_EQ(BaseBubblesMode::Scalebabydoll(2000, 1000), 1.05f);
    EXPECT_FLOAT_EQ(BaseBubblesMode::Scalebabydoll(ground + 500, 1000), 1.15f);
    EXPECT_FLOAT_EQ(BaseBubblesMode::Scalebabydoll(0, 1000), 1.25f);
    EXPECT_FLOAT_EQ(BaseBubblesMode::Scalebabydoll(ground, 0), 1.25f);
}

TEST_F(ClassicRules, ALandedDollKeepsJumpingAndWaving) {
    const TempFolder assets;
    assets.write("landed.ExportJson", R"({
        "name": "landed", "size": [1, 1],
        "bones": [{"name": "parachute", "anchor": [0, 0], "position": [0, 0], "scale": [1, 1], "rotation": 0,
                   "opacity": 255}],
        "movements": {"jump": {"duration": 1, "loop": false, "tracks": {}},
                      "wave": {"duration": 1, "loop": false, "tracks": {}}}
    })");
    FileSystem::instance().setResolutionSearchOrder({assets.path()});
    ArmatureCache::instance().addFile("landed.ExportJson");
    Armature* doll = show(Armature::create("landed"));
    std::vector<std::string> played;
    doll->setMovementCallback([&](Armature*, MovementEventType type, const std::string& movement) {
        if (type == MovementEventType::Start) played.push_back(movement);
    });

    BaseBubblesMode::Runactionrandomly(doll);
    runSeconds(5.9);
    EXPECT_THAT(played, IsEmpty());
    runSeconds(75);
    EXPECT_THAT(played, testing::IsSupersetOf({"jump", "wave"}));
    // By now 80.9 seconds have passed. Gaps of 8 seconds fit into that ten times, gaps of 6
    // seconds thirteen times.
    EXPECT_THAT(played.size(), testing::AllOf(testing::Ge(10u), testing::Le(13u))) << "one every 6 to 8 seconds";
}

TEST_F(ClassicRules, ABallCanBePutOutOfSightAtOnce) {
    Open(Picture{"1"});
    Ball& ball = screen().At(0, 0);
    BaseBubblesMode::FallingBallAnim(&ball);
    EXPECT_NEAR(ball.GetSprite()->getPositionX(), ball.GetPosition().x, 1);
    EXPECT_EQ(ball.GetSprite()->getPositionY(), -ClassicScreen::kBallWidth);
}

TEST_F(ClassicRules, AnAvatarsFigureTakesThePlaceOfItsFallingBubbleAndRocks) {
    Open(Picture{"2..11"});
    const TempFolder assets;
    assets.write("owl.plist", R"({"texture": "logo.png", "frames": {"owl_falling.png": [0, 0, 10, 10]}})");
    FileSystem::instance().setResolutionSearchOrder({assets.path(), "resources-high"});
    SpriteFrameCache::instance().addSpriteFramesWithFile("owl.plist");
    // This cell hangs only on the two 1s, so their pop drops it. The figure's frame is the
    // avatar's frame name with "_falling.png" added.
    screen().At(1, 3).SetColor(BallColor::Avatar);
    screen().At(1, 3).SetAvatarFrameName("owl");
    Play({0, 5}, 1);

    const Ball& spare = *screen().m_spares.at(0);
    const auto& figure = dynamic_cast<Sprite&>(*spare.GetAvatar());
    EXPECT_FALSE(spare.GetSprite()->isVisible());
    EXPECT_TRUE(figure.isShowing(SpriteFrameCache::instance().getSpriteFrame("owl_falling.png")));
    EXPECT_EQ(screen().m_gifts, 0);
    EXPECT_TRUE(runUntil([&] { return figure.getRotation() > 7; }, 1));
    EXPECT_TRUE(runUntil([&] { return figure.getRotation() < -7; }, 1.5));
    EXPECT_FLOAT_EQ(figure.getScale(), spare.GetOriginalScale());
}

TEST_F(ClassicRules, AnAvatarWithoutAFigureFallsLikeAnyBubble) {
    Open(Picture{"2..11"});
    // No frame name is set, so there is no figure to show; the bubble counts as a gift, falls out
    // of sight and its spare is given back.
    screen().At(1, 3).SetColor(BallColor::GiftAvatar);
    Play({0, 5}, 1);
    EXPECT_EQ(screen().m_gifts, 1);
    runSeconds(10);
    EXPECT_EQ(screen().m_releasedSpares, 1);
}

TEST_F(ClassicRules, OnlyTheNearestRingOfCellsExists) {
    Open(Picture{"123", "456", "789"});
    const GridSearch grid(screen());
    // Row 1 is shifted to the right, so the neighbours are columns 0 and 2 in the row itself and
    // columns 1 and 2 in the rows above and below. With the cell itself that makes 7, less the
    // diamond at row 2, column 2.
    EXPECT_EQ(grid.Ring({1, 1}, 1).size(), 6u) << "the cell and all around it but the diamond";
    EXPECT_THAT(grid.Ring({1, 1}, 2), ElementsAre(&screen().At(1, 1)));
    EXPECT_THAT(BaseBubblesMode::GetCloseBubblesIndices(1, 1, 0), IsEmpty());
    EXPECT_THAT(m_log.takeErrors(), ElementsAre(testing::HasSubstr("Not Supported")));
}

TEST_F(ClassicRules, TheRulesMayBeDroppedAtAnyMoment) {
    SaveLives(0, 5);
    // Colour 1 pops a group and drops the 3 below it, while colour 3 misses with no lives left and
    // brings in a row, so the rules are dropped during both kinds of turn.
    for (const int color : {1, 3}) {
        ExpectToSurviveLosingTheRules(
            [&] {
                Open(Picture{"24611", "5..3"});
                FireInto({0, 5}, color);
            },
            70);
    }
}

}  // namespace
