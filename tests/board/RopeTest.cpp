/*
 * Checks the ropes tied between bubbles, from the physics chain to its removal. A rope consists of
 * segments and of two ties that follow the bubbles at its ends; once a bubble goes, the rope hangs
 * or is freed, and a freed rope is deleted some thirty seconds later. The board here hands out no
 * rope manager, so the tests tell the manager themselves which balls fall or are removed.
 */
#include "board/BallRopeManager.h"
#include "tests/board/BoardTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class RopeTest : public BoardTest {
protected:
    RopeTest() {
        m_ropes->SetRules(&m_board, [this](Ball* avatar) { m_fallenAvatars.push_back(avatar); });
    }

    // Relies on a new rope being the last in the list of its ball.
    BallRope* Tie(Ball* from, Ball* to) {
        m_ropes->addRope(from, to);
        return m_ropes->GetRopesForBall(to).back();
    }

    void ExpectNoRopeLeft() {
        EXPECT_TRUE(m_segments->getChildren().empty());
        EXPECT_TRUE(m_ties->getChildren().empty());
        // What remains is one body for each ball of the grid, 20 times 11.
        EXPECT_EQ(m_world->GetBox2D().GetBodyCount(), kRows * kColumns);
        EXPECT_EQ(m_world->GetBox2D().GetJointCount(), 0);
    }

    Node* m_segments = AddNode();
    Node* m_ties = AddNode();
    std::unique_ptr<BallRopeManager> m_ropes = std::make_unique<BallRopeManager>(m_world, m_segments, m_ties);
    std::vector<Ball*> m_fallenAvatars;
};

TEST_F(RopeTest, SpansAnEvenNumberOfCellsAndRidesOnItsBubbles) {
    Ball* to = Put({4, 3});
    const BallRope* rope = Tie(Put({2, 2}), to);
    EXPECT_EQ(rope->GetLength(), 4);
    EXPECT_EQ(m_segments->getChildren().size(), 8u);
    // Eight segments and two ties make a chain of ten bodies, which takes nine joints.
    EXPECT_EQ(m_world->GetBox2D().GetJointCount(), 9);

    const Point moved = CellCentre({3, 4});
    to->GetSprite()->setPosition(moved);
    for (int step = 0; step < 100; ++step) {
        m_world->Step();
    }
    EXPECT_THAT(rope->GetToPhysics()->getPosition(), IsNear(moved));
    // Two segments to a ball width make each half a ball long, so the centre of the last lies a
    // quarter ball from the tie, give or take the chain's slack.
    EXPECT_NEAR(m_segments->getChildren().back()->getPosition().distanceTo(moved), kWidth / 4, 2);
}

TEST_F(RopeTest, AFallingBubbleHangsFromItsFirstRopeAndLosesTheOthers) {
    Ball* ball = Put({2, 2});
    BallRope* first = Tie(Put({2, 1}), ball);
    const BallRope* second = Tie(ball, Put({2, 3}));

    EXPECT_EQ(m_ropes->BallShouldFall(ball), first);
    EXPECT_EQ(first->GetIsTense(), BallRope::kHanging);
    EXPECT_EQ(first->GetFromPhysics()->getBody()->GetType(), b2_staticBody);
    EXPECT_EQ(first->GetToPhysics()->getBody()->GetType(), b2_dynamicBody);
    EXPECT_EQ(second->GetIsTense(), BallRope::kLoose);
    // The loosened rope leaves a null in its slot, so a reader of this list has to allow for one.
    EXPECT_THAT(m_ropes->GetRopesForBall(ball), ElementsAre(first, nullptr));
    EXPECT_EQ(m_ropes->BallShouldFall(m_board.GetBubbleAt({2, 3})), nullptr);
}

TEST_F(RopeTest, AFreedRopeDropsWhatHungOnItAndIsGoneInThirtySeconds) {
    Ball* avatar = Put({2, 3}, BallColor::Avatar);
    Ball* ball = Put({2, 2});
    // The tie's body carries the ball that hangs on it, which is how the freed rope finds the
    // avatar to drop.
    Tie(ball, avatar)->GetToPhysics()->getBody()->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(avatar);

    m_ropes->BallRemoved(ball);
    m_ropes->BallRemoved(avatar);
    // Both ends have been removed, but the avatar is reported once.
    EXPECT_THAT(m_fallenAvatars, ElementsAre(avatar));
    EXPECT_EQ(avatar->GetBoard(), nullptr);

    runSeconds(29.5);
    EXPECT_EQ(m_ties->getChildren().size(), 2u);
    runSeconds(1);
    ExpectNoRopeLeft();
}

TEST_F(RopeTest, ARopeWhoseTieFellWithItsBubbleIsStillDeleted) {
    Ball* fallen = Put({2, 2});
    Ball* burst = Put({2, 3});
    Tie(fallen, burst);
    m_board.fallBubble(fallen);
    m_ropes->BallRemoved(burst);
    runSeconds(31);
    ExpectNoRopeLeft();
}

TEST_F(RopeTest, TheManagerTakesTiedRopesAndPendingDeletionsWithIt) {
    Ball* tied = Put({2, 2});
    Ball* burst = Put({5, 5});
    const WeakPtr<PhysicsSprite> tie = Tie(tied, Put({2, 3}))->GetFromPhysics();
    Tie(burst, Put({5, 6}));
    m_ropes->BallRemoved(burst);

    m_ropes.reset();
    // The manager is gone while the bubble lives on, so moving its sprite must no longer reach a
    // tie.
    tied->GetSprite()->setPosition({1, 1});
    // Long enough for a deletion that was still pending at the reset to come due.
    runSeconds(31);
    ExpectNoRopeLeft();
    EXPECT_EQ(tie.get(), nullptr);
}

}  // namespace
