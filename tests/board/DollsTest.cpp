/*
 * Checks the dolls that ride on bubbles: they follow the sprite, leave when their bubble bursts,
 * and switch between resting and fidgeting. The manager hangs its armatures somewhere below one
 * parent node, where the tests search for them.
 */
#include <set>

#include "engine/render/Armature.h"
#include "engine/render/ArmatureCache.h"
#include "tests/board/BoardTest.h"

using namespace engine;

namespace {

class DollsTest : public BoardTest {
protected:
    DollsTest() {
        ArmatureCache::instance().addFile("treasure_babybubble.ExportJson");
        m_board.dolls = std::make_unique<DollsBubbleManager>(m_parent, &m_board);
    }

    // Gives the first armature found below the parent, or null if there is none; the predicate has
    // already checked the type that the cast relies on.
    Armature* FindDoll() const {
        return static_cast<Armature*>(
            m_parent->findNode([](const Node& node) { return dynamic_cast<const Armature*>(&node) != nullptr; }));
    }

    // Initialised before the constructor's body runs, which hands it to the manager.
    Node* m_parent = AddNode();
};

TEST_F(DollsTest, ADollRidesOnItsBubbleUntilItBursts) {
    Ball* ball = Put({1, 1});
    m_board.dolls->addDollbuble(ball);
    EXPECT_FLOAT_EQ(FindDoll()->getScale(), ball->GetSprite()->getScale() / 3.4f);
    ball->GetSprite()->setPosition({50, 60});
    EXPECT_EQ(FindDoll()->getParent()->getPosition(), Point(50, 60));

    m_board.explodeBubble(Put({1, 2}));
    EXPECT_TRUE(m_board.dolls->isDoll(ball));
    m_board.explodeBubble(ball);
    EXPECT_FALSE(m_board.dolls->isDoll(ball));
    EXPECT_EQ(FindDoll(), nullptr);
}

TEST_F(DollsTest, ClearingTakesEveryDollAway) {
    m_board.dolls->addDollbuble(Put({1, 1}));
    // This bubble already carries a doll, so three calls make two dolls.
    m_board.dolls->addDollbuble(Put({1, 1}));
    m_board.dolls->addDollbuble(Put({1, 2}));
    EXPECT_EQ(m_board.dolls->getAllDolls(), 2);

    m_board.dolls->clear();
    runSeconds(8);
    EXPECT_EQ(m_board.dolls->getAllDolls(), 0);
    EXPECT_EQ(FindDoll(), nullptr);
}

TEST_F(DollsTest, ADollTakesTurnsRestingAndFidgeting) {
    m_board.dolls->addDollbuble(Put({1, 1}));
    const Armature* doll = FindDoll();
    std::set<std::string> fidgets;
    for (int pass = 0; pass < 10; ++pass) {
        const std::string before = doll->getCurrentMovement();
        // A fidget must last at least 1.7 seconds and give way to idle within 2.2 more. The rest
        // that follows must end within 3.9 seconds.
        runSeconds(1.7);
        EXPECT_EQ(doll->getCurrentMovement(), before);
        ASSERT_TRUE(runUntil([&] { return doll->getCurrentMovement() == "idle"; }, 2.2));
        ASSERT_TRUE(runUntil([&] { return doll->getCurrentMovement() != "idle"; }, 3.9));
        fidgets.insert(doll->getCurrentMovement());
    }
    // The set is sorted and drops repeats, so the order in which the fidgets came up does not
    // matter.
    EXPECT_THAT(fidgets, testing::ElementsAre("cry", "fly"));
}

}  // namespace
