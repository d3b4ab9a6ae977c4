/*
 * Checks what a board keeps track of besides its layout: the number of bubbles of a colour, the
 * cells a lookup reaches and the nodes that trail a bubble. A test recolours balls of the
 * fixture's grid, calls the board and reads the answer back through its getters. Followers belong
 * to a bubble's UID and not to its Ball object, so they can pass to another cell, and the way a
 * bubble leaves decides which of them go with it.
 */
#include "engine/core/Random.h"
#include "tests/board/BoardTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using BoardProtocolTest = BoardTest;

TEST_F(BoardProtocolTest, NewColoursComeEvenlyFromThoseOnTheBoard) {
    Put({0, 0}, BallColor::Stone);
    EXPECT_EQ(m_board.GetNewColor(), BallColor::None);

    // Eleven greens stand against one pink, yet both must be equally likely, because the draw is
    // among colours and not among bubbles.
    for (int column = 0; column < kColumns; ++column) {
        Put({1, column}, BallColor::Green);
    }
    Put({2, 0}, BallColor::Pink);
    Put({2, 1}, BallColor::Red)->setNone();
    for (unsigned seed = 0; seed < 20; ++seed) {
        // Seeding twice with one value lets the test see the number first: an even one must give
        // Pink, an odd one Green.
        seedRandom(seed);
        const BallColor expected = randomInt() % 2 == 0 ? BallColor::Pink : BallColor::Green;
        seedRandom(seed);
        EXPECT_EQ(m_board.GetNewColor(), expected);
    }
}

TEST_F(BoardProtocolTest, ResettingForgetsOnlyThePlayableColours) {
    Put({0, 0}, BallColor::Stone);
    Put({0, 1}, BallColor::Red);
    m_board.initColors();
    EXPECT_EQ(m_board.GetTotalBubbles(BallColor::Stone), 1);

    // The reset has already brought Red to zero, so this deletion is one too many: it is logged,
    // and the count stays at 0 instead of reaching -1.
    m_board.DeleteColor(BallColor::Red);
    EXPECT_THAT(m_log.takeErrors(), ElementsAre(HasSubstr("Bug")));
    EXPECT_EQ(m_board.GetTotalBubbles(BallColor::Red), 0);
}

TEST_F(BoardProtocolTest, OnlyThePuzzleLookupReachesRowsBeyondTheScreen) {
    for (const Cell outside : {Cell{-1, 0}, Cell{0, -1}, Cell{kRows, 0}, Cell{0, kColumns}}) {
        EXPECT_EQ(m_board.GetBubbleAt(outside), nullptr) << testing::PrintToString(outside);
    }
    m_metrics.SetTotalRows(10);
    EXPECT_NE(m_board.GetBubbleAtIndex(10, 0), nullptr);
    // The qualified name bypasses the override, and the base lookup stops at the 10 total rows
    // although the grid holds 20.
    EXPECT_EQ(m_board.BoardProtocol::GetBubbleAtIndex(10, 0), nullptr);
    EXPECT_NE(m_board.BoardProtocol::GetBubbleAtIndex(9, 0), nullptr);
}

TEST_F(BoardProtocolTest, FollowersMoveWithTheBubblesIdentity) {
    Ball* from = Put({0, 0});
    Ball* to = m_board.GetBubbleAt({5, 5});
    Node* follower = AddNode();
    m_board.addFollower(from, follower, true, true);
    EXPECT_EQ(follower->getPosition(), from->GetPosition());

    to->copyVisualFrom(from, true);
    m_board.movedBubbles(to);
    from->GetSprite()->setPosition({1, 1});
    // Stopping a node that does not follow this bubble must leave the real follower attached.
    m_board.stopFollower(to->GetUID(), AddNode());
    EXPECT_EQ(follower->getPosition(), to->GetPosition());
    to->GetSprite()->setPosition({2, 2});
    EXPECT_EQ(follower->getPosition(), Point(2, 2));

    m_board.stopFollower(to->GetUID(), follower);
    to->GetSprite()->setPosition({3, 3});
    EXPECT_EQ(follower->getPosition(), Point(2, 2));
    EXPECT_NE(follower->getParent(), nullptr);
}

TEST_F(BoardProtocolTest, ABurstAndAFallEachRemoveTheirOwnFollowers) {
    for (const bool bursts : {true, false}) {
        Ball* ball = Put({0, bursts ? 0 : 1});
        // The reference keeps the node alive once the board has taken it off the stage, so that
        // its parent can still be read.
        const RefPtr<Node> removed = AddNode();
        const RefPtr<Node> kept = AddNode();
        // The first flag removes the follower on a burst, the second on a fall, so the two nodes
        // get opposite pairs.
        m_board.addFollower(ball, removed, bursts, !bursts);
        m_board.addFollower(ball, kept, !bursts, bursts);

        bursts ? m_board.explodeBubble(ball) : m_board.fallBubble(ball);
        ball->GetSprite()->setPosition({1, 1});
        EXPECT_EQ(removed->getParent(), nullptr);
        EXPECT_NE(kept->getParent(), nullptr);
        EXPECT_EQ(kept->getPosition(), ball->GetPosition());
        EXPECT_EQ(m_board.getBallFromUID(ball->GetUID()), nullptr);
    }

    Ball* plain = Put({0, 2});
    m_board.explodeBubble(plain);
    EXPECT_EQ(m_board.getBallFromUID(plain->GetUID()), plain);
}

}  // namespace
