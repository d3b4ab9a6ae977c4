/*
 * Checks a ball together with what it is tied to: its board's counts and lists, its sprites and
 * its physics body. The fixture supplies the board, world and sprite batch. Tests either put a
 * ball in a cell, or make a loose one and attach it by hand to see what attaching changes.
 */
#include "tests/board/BoardTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using BallTest = BoardTest;

bool Shows(const Sprite* sprite, std::string_view frameName) {
    return sprite->isShowing(SpriteFrameCache::instance().getSpriteFrame(frameName));
}

// A source to copy from: a ball of ice level 2 that is also a bomb, so one copy brings two special
// traits.
struct IcyBomb : Ball {
    IcyBomb() : Ball(nullptr, 0, 0, 10, 10, BallColor::Red) {}
    int GetIceLevel() const override { return 2; }
    bool GetIsBomb() const override { return true; }
};

TEST_F(BallTest, StandsOnItsCellInACentredGrid) {
    const Ball* first = m_board.GetBubbleAt({0, 0});
    const Ball* last = m_board.GetBubbleAt({3, 10});
    EXPECT_THAT(first->GetSprite()->getPosition(), IsNear(Point(kWidth / 2, m_metrics.GetTopHeight())));
    // Row 3 lies 3 × 0.85 = 2.55 ball widths below the top row, and its last ball touches the
    // right edge at 720.
    EXPECT_THAT(last->GetPosition(), IsNear(Point(720 - kWidth / 2, m_metrics.GetTopHeight() - 2.55 * kWidth)));
    // The end of the grid is the centre of that last ball, not its edge.
    EXPECT_NEAR(m_metrics.GetEndX(), last->GetPosition().x, 0.01);
    EXPECT_EQ(last->GetCell(), (Cell{3, 10}));
    EXPECT_NEAR(last->GetSprite()->getBoundingBox().size.width, kWidth, 0.01);
}

TEST_F(BallTest, ShowsTheFramesOfItsColours) {
    // Neighbouring codes have different frames, and each code without a picture follows one that
    // has one, so a frame left over from the case before is noticed.
    const std::pair<int, const char*> cases[] = {{1, "darkblue.png"}, {8, "none.png"},      {2, "pink.png"},
                                                 {10, "none.png"},    {3, "lightblue.png"}, {4, "yellow.png"},
                                                 {5, "green.png"},    {6, "red.png"},       {-1, "none.png"},
                                                 {7, "dark.png"},     {9, "diamond.png"},   {0, "none.png"}};
    for (const auto& [code, frame] : cases) {
        EXPECT_TRUE(Shows(Put({0, 0}, ToColor(code))->GetSprite(), frame)) << code;
    }

    const RefPtr<Ball> ball = MakeLooseBall(BallColor::Red);
    ball->SetSecondaryColor(BallColor::Green);
    EXPECT_TRUE(Shows(ball->GetSprite(), "none.png"));
    // The second colour has a sprite of its own, which is checked once updateSprite has run.
    ball->updateSprite();
    EXPECT_TRUE(Shows(ball->GetSpriteHalf(), "green_half.png"));
}

TEST_F(BallTest, KeepsItsBoardsCountsWhileAttached) {
    const RefPtr<Ball> ball = MakeLooseBall(BallColor::Red);
    ball->SetSecondaryColor(BallColor::Green);
    const auto counts = [&] {
        return std::array{m_board.GetTotalBubbles(BallColor::Red), m_board.GetTotalBubbles(BallColor::Green)};
    };

    ball->SetBoard(&m_board);
    // Attaching again to the same board must not count the ball twice.
    ball->SetBoard(&m_board);
    // A ball of two colours counts once under each. Turning its red half green then gives 0 and 2.
    EXPECT_THAT(counts(), ElementsAre(1, 1));
    ball->SetColor(BallColor::Green);
    EXPECT_THAT(counts(), ElementsAre(0, 2));
    ball->SetBoard(nullptr);
    // Once detached, a change of colour must leave the board's counts alone.
    ball->SetColor(BallColor::Red);
    EXPECT_THAT(counts(), ElementsAre(0, 0));
}

TEST_F(BallTest, SpecialBubblesAreListedWhileAttached) {
    const RefPtr<Ball> ball = MakeLooseBall(BallColor::Red);
    ball->copyVisualOnlyFrom(make<IcyBomb>());
    ball->SetBoard(&m_board);
    // False, because attaching has already listed the ball. DeleteIce is false below for the
    // matching reason: detaching has taken it off.
    EXPECT_FALSE(m_board.AddIce(ball));
    EXPECT_THAT(m_board.GetAllIce(), ElementsAre(ball.get()));
    EXPECT_THAT(m_board.GetAllBomb(), ElementsAre(ball.get()));
    EXPECT_TRUE(m_board.GetAllSpreading().empty());

    ball->SetBoard(nullptr);
    EXPECT_FALSE(m_board.DeleteIce(ball));
    EXPECT_TRUE(m_board.GetAllBomb().empty());
}

TEST_F(BallTest, CopyingMovesTheIdentityAndEmptyingRenewsIt) {
    const RefPtr<Ball> shot = MakeLooseBall(BallColor::Pink);
    Ball* cell = m_board.GetBubbleAt({2, 2});

    cell->copyVisualFrom(shot, false);
    // The shot keeps its UID, but as it is on no board, the lookup leads to the cell.
    EXPECT_EQ(m_board.getBallFromUID(shot->GetUID()), cell);
    EXPECT_EQ(m_board.GetTotalBubbles(BallColor::Pink), 1);
    // With false the identity and colour are copied but the old picture stays, so the board can
    // count a ball that isn't shown yet.
    EXPECT_TRUE(Shows(cell->GetSprite(), "none.png"));
    cell->copyVisualFrom(shot, true);
    EXPECT_TRUE(Shows(cell->GetSprite(), "pink.png"));

    cell->setNone();
    // Emptying gives the cell a new and higher UID, so the old one no longer stands for it.
    EXPECT_GT(cell->GetUID(), shot->GetUID());
    EXPECT_EQ(m_board.GetTotalBubbles(BallColor::Pink), 0);
    EXPECT_TRUE(Shows(cell->GetSprite(), "none.png"));

    // Takes the picture alone: the cell keeps its own UID and the count of pinks stays at 0.
    cell->copyVisualOnlyFrom(shot);
    EXPECT_NE(cell->GetUID(), shot->GetUID());
    EXPECT_EQ(m_board.GetTotalBubbles(BallColor::Pink), 0);
    EXPECT_TRUE(Shows(cell->GetSprite(), "pink.png"));
}

TEST_F(BallTest, ACopyOfABoostBallTakesItsPicture) {
    const RefPtr<Ball> boost = MakeLooseBall(BallColor::Boost);
    // Gives the boost ball a frame by hand, so the copy passes only if it takes the picture that
    // the source is showing.
    boost->GetSprite()->setSpriteFrame(Ball::GetAnimationAtlas(BallColor::Diamond));
    Ball* copy = Put({0, 0});
    copy->copyVisualFrom(boost, true);
    EXPECT_TRUE(Shows(copy->GetSprite(), "diamond.png"));
}

TEST_F(BallTest, AnimationsEndWhereTheyBegan) {
    Ball* ball = Put({4, 4});
    const Sprite* sprite = ball->GetSprite();
    ball->runRecoilAnimation(ball->GetPosition());
    EXPECT_TRUE(sprite->hasActionWithTag(Ball::kRecoilActionTag));
    runSeconds(0.2);
    // Given its own position to recoil from, the ball moves to the right, by about a ninth of its
    // width. The tolerance allows for the steps between frames.
    EXPECT_NEAR(sprite->getPositionX() - ball->GetPosition().x, kWidth / 9, 0.7);

    // Begins while the recoil is still under way, so the two must overlap without disturbing each
    // other's end. The scale jumps to double at once and then returns.
    ball->runScaleAnimation(2, 0.1f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 2 * ball->GetOriginalScale());
    runSeconds(0.3);
    EXPECT_THAT(sprite->getPosition(), IsNear(ball->GetPosition()));
    EXPECT_FLOAT_EQ(sprite->getScale(), ball->GetOriginalScale());
}

TEST_F(BallTest, TheSpriteKeepsItsPlaceAcrossThePhysicsSwitch) {
    Ball* ball = Put({0, 0});
    TrackableSprite* sprite = ball->GetSprite();
    Node* tracker = AddNode();
    sprite->AddTrackerNode(tracker);
    const Point start(300, 900);
    sprite->setPosition(start);

    sprite->SetUsePhysics(true);
    // The switch hands the position over to the body, which must not make the sprite jump.
    EXPECT_THAT(sprite->getPosition(), IsNear(start));
    ball->GetBody()->SetType(b2_dynamicBody);
    m_world->Step();
    // A tenth of a second of weakened gravity, less the damping.
    const Point fallen = start - Point(0, 1.2f * 0.1f * 0.1f / 1.01f * 1.2f * kWidth);
    // The fall comes to 1.2 × 0.01 / 1.01 × 1.2, or about 0.0143 ball widths.
    EXPECT_THAT(sprite->getPosition(), IsNear(fallen));
    // The tracker doesn't follow while physics moves the sprite; it has caught up once physics is
    // off.
    EXPECT_THAT(tracker->getPosition(), IsNear(start));

    sprite->SetUsePhysics(false);
    // With physics off, another step must leave the sprite where it fell to.
    m_world->Step();
    EXPECT_THAT(sprite->getPosition(), IsNear(fallen));
    EXPECT_THAT(tracker->getPosition(), IsNear(fallen));
}

TEST_F(BallTest, BallSpriteAndWorldMayGoInAnyOrder) {
    RefPtr<Ball> survivor = Put({0, 0});
    Put({1, 1})->GetSprite()->SetUsePhysics(true);
    // Holds the sprite but not its ball, so the sprite outlives the ball and its body.
    const RefPtr<Sprite> orphan = m_board.GetBubbleAt({1, 1})->GetSprite();
    const int goneUID = m_board.GetBubbleAt({1, 1})->GetUID();

    m_batch->RemoveAllBubbles();
    runFrames(1);
    m_board.grid.clear();
    // The one body left is that of the survivor, which the reference above keeps alive.
    EXPECT_EQ(m_world->GetBox2D().GetBodyCount(), 1);
    EXPECT_THAT(orphan->getPosition(), IsNear(CellCentre({1, 1})));
    EXPECT_EQ(m_board.getBallFromUID(goneUID), nullptr);

    const WeakPtr<PhysicsWorld> world(m_world.get());
    m_world.reset();
    // The fixture has let go of the world, but the surviving ball still holds it. Releasing that
    // ball frees the world.
    EXPECT_NE(world.get(), nullptr);
    survivor.reset();
    EXPECT_EQ(world.get(), nullptr);
}

TEST_F(BallTest, AnUnknownFrameMakesNoSprite) {
    EXPECT_EQ(TrackableSprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_THAT(m_log.takeErrors(), ElementsAre(HasSubstr("Invalid spriteFrameName: absent.png")));
}

}  // namespace
