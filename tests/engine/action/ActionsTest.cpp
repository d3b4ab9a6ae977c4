#include "engine/action/Actions.h"

#include "tests/engine/scene/StageTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Actions = StageTest;

TEST_F(Actions, ConcurrentMovesAddUpAndALoneMoveEndsExactlyOnItsGoal) {
    Node* pushed = addNode();
    pushed->runAction(moveBy(0.5f, {100, 0}));
    pushed->runAction(moveBy(0.2f, {20, 40}));
    Node* sent = addNode();
    sent->setPosition({0.1f, 1234.567f});
    sent->runAction(ease(easing::backOut, moveTo(0.37f, {333.3f, 0.7f})));

    runFrames(30);
    EXPECT_LT(pushed->getPosition().distanceTo({120, 40}), 1e-3);
    EXPECT_EQ(sent->getPosition(), Point(333.3f, 0.7f));
    EXPECT_EQ(pushed->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, EveryCallbackFiresOnceAndInOrderAcrossOneLongFrame) {
    Node* node = addNode();
    node->runAction(
        sequence({call(note("a")), moveBy(0.1f, {5, 0}), repeat(2, sequence({delay(0.1f), call(note("b"))})),
                  spawn({call(note("c")), moveBy(0, {1, 0}), fadeOut(0.1f)}), call(note("d"))}));
    EXPECT_THAT(m_events, IsEmpty());

    runFrames(2, 10);
    EXPECT_THAT(m_events, ElementsAre("a", "b", "b", "c", "d"));
    EXPECT_EQ(node->getPosition(), Point(6, 0));
    EXPECT_EQ(node->getOpacity(), kTransparent);
}

TEST_F(Actions, ACallbackMayStopStartOrRemoveItsOwnNode) {
    Node* restarted = addNode();
    const auto restart = [&] {
        restarted->stopAllActions();
        restarted->runAction(call(note("restarted")));
    };
    restarted->runAction(sequence({call(restart), call(note("stopped"))}));
    const WeakPtr<Node> removed = addNode();
    const auto removeAndLook = [&](Node& node) {
        node.removeFromParent();
        EXPECT_EQ(removed.get(), &node);
    };
    removed.get()->runAction(sequence({delay(2 * kFrame), callWithNode(removeAndLook), call(note("removed"))}));

    runFrames(1);
    EXPECT_THAT(m_events, IsEmpty());
    runFrames(3);
    EXPECT_THAT(m_events, ElementsAre("restarted"));
    EXPECT_EQ(removed.get(), nullptr);
}

TEST_F(Actions, RunWhileHiddenAndWaitWhileOffStageOrPaused) {
    const RefPtr<Node> node = Node::create();
    node->setVisible(false);
    node->runAction(moveBy(1, {60, 0}));
    runFrames(10);
    EXPECT_EQ(node->getPositionX(), 0);

    m_scene->addChild(node);
    runFrames(10);
    node->pause();
    runFrames(10);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);

    node->resume();
    node->removeFromParent(false);
    runFrames(10);
    m_scene->addChild(node);
    runFrames(10);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
}

TEST_F(Actions, EqualTagsCoexistAndStoppingReleasesWhatWasCaptured) {
    constexpr int kTag = 7;
    Node* node = addNode();
    RefPtr<Node> captured = make<Node>();
    const WeakPtr<Node> watched = captured.get();
    node->runAction(call([held = std::move(captured)] {}), kTag);
    node->runAction(call(note("second")), kTag);

    node->stopActionByTag(kTag);
    EXPECT_EQ(watched.get(), nullptr);
    runFrames(1);
    EXPECT_THAT(m_events, ElementsAre("second"));
}

TEST_F(Actions, EndlessRepeatsKeepTimeAndSurviveHavingNoLength) {
    Node* node = addNode();
    node->runAction(repeatForever(rotateBy(0.07f, 7)));
    node->runAction(repeatForever(call(note("frame"))));
    runFrames(60);
    EXPECT_NEAR(node->getRotation(), 100, 1e-2);
    EXPECT_EQ(m_events.size(), 60);
}

TEST_F(Actions, FollowCrossesParentsAndOutlivesItsLeader) {
    Node* field = addNode();
    field->setPosition({0, 100});
    Node* leader = Node::create();
    leader->setPosition({5, 5});
    field->addChild(leader);
    Node* follower = addNode();
    follower->runAction(follow(leader));

    runFrames(1);
    field->removeFromParent();
    runFrames(1);
    EXPECT_EQ(follower->getPosition(), Point(5, 105));
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    using namespace easing;
    const std::vector<Easing> curves{out(0.6f),      out(2.7f), sineIn,  exponentialIn,
                                     exponentialOut, backIn,    backOut, backInOut};
    for (const Easing& curve : curves) {
        EXPECT_NEAR(curve(0), 0, 1e-5);
        EXPECT_NEAR(curve(1), 1, 1e-5);
    }
    EXPECT_LT(backIn(0.2f), 0);
    EXPECT_GT(backOut(0.8f), 1);
    EXPECT_GT(out(2)(0.5f), 0.5f);
}

}  // namespace
}  // namespace engine
