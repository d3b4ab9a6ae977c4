/*
 * Checks child order, placement, timers, input and scene changes by driving the director and the
 * input dispatcher, then comparing what the nodes were told with an expected order. Each witness
 * layer appends its name and the event to one list owned outside it, and timer callbacks add to
 * the same list, so a test can read the order across layers. Adding a layer can itself leave
 * entries there, so the list is emptied after setup and before the step under test.
 */
#include "engine/scene/InputDispatcher.h"
#include "engine/scene/Transition.h"
#include "tests/engine/scene/StageTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes everything that the engine tells it.
class Witness : public Layer {
public:
    Witness(std::string name, std::vector<std::string>& events, TouchClaim claim) : m_events(events), m_claim(claim) {
        setName(std::move(name));
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }

    TouchClaim onTouchBegan(Point) override {
        note("began");
        return m_claim;
    }
    void onTouchEnded(Point) override { note("ended"); }
    void onTouchCancelled(Point) override { note("cancelled"); }
    void onKeyReleased(KeyCode) override {
        note("key");
        // Most witnesses leave this empty, and calling an empty std::function throws.
        if (afterKey) afterKey();
    }

    std::function<void()> afterKey;

protected:
    void onEnter() override { note("enter"); }
    void onEnterTransitionDidFinish() override { note("settled"); }
    void onExit() override { note("exit"); }

private:
    void note(const char* event) { m_events.push_back(getName() + " " + event); }

    std::vector<std::string>& m_events;
    TouchClaim m_claim;
};

class Stage : public StageTest {
protected:
    Witness* makeWitness(std::string name, TouchClaim claim = TouchClaim::Share) {
        return makeAutoreleased<Witness>(std::move(name), m_events, claim);
    }
    // Clears the whole list, so events noted before this call are lost too.
    Witness* addWitness(std::string name, TouchClaim claim = TouchClaim::Share) {
        Witness* witness = makeWitness(std::move(name), claim);
        m_scene->addChild(witness);
        m_events.clear();
        return witness;
    }
    void tap() {
        m_input.touchBegan({1, 1});
        m_input.touchEnded({1, 1});
    }

    Director& m_director = Director::instance();
    InputDispatcher& m_input = InputDispatcher::instance();
};

TEST_F(Stage, ChildrenStandInOrderOfZAndThenOfArrival) {
    Node* first = addNode();
    Node* second = addNode();
    Node* behind = Node::create();
    m_scene->addChild(behind, -1);
    EXPECT_THAT(m_scene->getChildren(), ElementsAre(behind, first, second));

    // Setting a z order counts as arriving anew among equals, so the first node moves past the
    // second.
    first->setZOrder(0);
    EXPECT_THAT(m_scene->getChildren(), ElementsAre(behind, second, first));
}

TEST_F(Stage, ALayerIsPlacedByItsCornerAndScalesAboutItsAnchor) {
    Layer* layer = ColorLayer::create({}, {100, 100});
    layer->setPosition({10, 20});
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 100, 100));
    layer->setScale(0.5f);
    // The centre stays at (60, 70): half of the new side is 25, which puts the corner at (35, 45).
    EXPECT_EQ(layer->getBoundingBox(), Rect(35, 45, 50, 50));
}

TEST_F(Stage, ATimerKeepsItsRateAtAnyFrameRateWithABoundedCatchUp) {
    Node* node = addNode();
    int ticks = 0;
    for (const int framesPerSecond : {30, 60, 144}) {
        ticks = 0;
        // The same key is used in each round, so the new timer has to replace the last one, or the
        // counts would add up past 60.
        node->schedule("tick", {.interval = kFrame}, [&](float) { ++ticks; });
        runFrames(framesPerSecond, 1.0f / framesPerSecond);
        EXPECT_EQ(ticks, 60) << framesPerSecond;
    }
    ticks = 0;
    // One frame of 60 seconds would owe 3600 ticks. The frame after it shows that the rest is not
    // paid out later.
    runFrames(1, 60);
    runFrames(1);
    EXPECT_LT(ticks, 10);
}

TEST_F(Stage, ATimerMayEndRestartOrRemoveItsNodeFromItsCallback) {
    Node* node = addNode();
    node->scheduleOnce("once", 0.1f, [&](float) {
        note("first")();
        node->schedule("once", {}, [&](float) {
            // The note comes after the removal, so the running callback must outlive its timer and
            // node. The removal also ends the repeats.
            node->removeFromParent();
            note("second")();
        });
    });
    runFrames(30);
    EXPECT_THAT(m_events, ElementsAre("first", "second"));
}

TEST_F(Stage, TouchesGoTopmostFirstUntilOneIsSwallowed) {
    addWitness("floor");
    Witness* popup = addWitness("popup", TouchClaim::Swallow);
    addWitness("glass");
    Witness* hiddenParent = addWitness("hidden");
    hiddenParent->addChild(makeWitness("child"));
    hiddenParent->setVisible(false);
    // The child was added without addWitness, so its entry is still in the list.
    m_events.clear();

    tap();
    EXPECT_THAT(takeEvents(), ElementsAre("glass began", "popup began", "glass ended", "popup ended"));

    m_input.touchBegan({1, 1});
    // A listener hidden during a touch is told of a cancel in place of the end, while the other
    // still gets its end.
    popup->setVisible(false);
    m_input.touchEnded({1, 1});
    EXPECT_THAT(takeEvents(), ElementsAre("glass began", "popup began", "popup cancelled", "glass ended"));
}

TEST_F(Stage, AKeyReachesOnlyTheListenersThatWereOnWhenItArrived) {
    Witness* screen = addWitness("screen");
    screen->setKeypadEnabled(false);
    addWitness("popup")->afterKey = [screen] { screen->setKeypadEnabled(true); };
    m_input.keyReleased(KeyCode::Back);
    EXPECT_THAT(m_events, ElementsAre("popup key"));
}

TEST_F(Stage, ATransitionHoldsBothScenesAndTakesNoInput) {
    // Held weakly, so that the last check can show that the old layer was freed.
    const WeakPtr<Witness> old = addWitness("old");
    Scene* next = Scene::create(makeWitness("new"));
    m_director.replaceScene(slideIn(Edge::Right, 0.2f, next));
    EXPECT_EQ(m_director.getRunningScene(), m_scene);

    // One tap comes before the first frame and one during the slide, and neither may be noted.
    tap();
    runFrames(5);
    tap();
    m_input.keyReleased(KeyCode::Back);
    EXPECT_THAT(takeEvents(), ElementsAre("new enter"));
    EXPECT_GT(next->getPositionX(), 0);
    EXPECT_LT(m_scene->getPositionX(), 0);

    runFrames(10);
    EXPECT_THAT(takeEvents(), ElementsAre("old exit", "new settled"));
    EXPECT_EQ(m_director.getRunningScene(), next);
    EXPECT_EQ(next->getPosition(), Point());
    EXPECT_EQ(old.get(), nullptr);
}

TEST_F(Stage, ASceneAskedForDuringATransitionTakesOver) {
    m_director.replaceScene(moveIn(Edge::Top, 10, Scene::create(makeWitness("passing"))));
    runFrames(1);
    // With no duration it finishes within one frame, while the passing scene, cut short in its 10
    // seconds, is still told that it settled before it exits.
    m_director.replaceScene(moveIn(Edge::Top, 0, Scene::create(makeWitness("last"))));
    runFrames(1);
    EXPECT_THAT(m_events,
                ElementsAre("passing enter", "passing settled", "last enter", "passing exit", "last settled"));
    EXPECT_FALSE(m_director.isChangingScene());
}

TEST_F(Stage, ACoveredSceneWaitsWithItsTimersUntilThePop) {
    addNode()->scheduleOnce("later", 0.1f, [this](float) { note("timer")(); });
    m_director.pushScene(Scene::create());
    // These frames outlast the timer's 0.1 seconds, yet it fires only after the pop.
    runFrames(30);
    EXPECT_THAT(m_events, IsEmpty());

    m_director.popScene();
    runFrames(30);
    EXPECT_THAT(m_events, ElementsAre("timer"));
    EXPECT_FALSE(m_director.hasEnded());
}

}  // namespace
}  // namespace engine
