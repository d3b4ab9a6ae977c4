#include "engine/core/Clock.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;

namespace {

/// Counts the frames and the taps that reach it.
struct Counter : Node {
    Counter(std::string name, Point position) {
        setName(std::move(name));
        setPosition(position);
        setContentSize({100, 100});
        setTouchEnabled(true);
        scheduleUpdate();
    }
    void update(float) override { ++frames; }
    TouchClaim onTouchBegan(Point at) override {
        return containsWorldPoint(at) ? TouchClaim::Swallow : TouchClaim::Ignore;
    }
    void onTouchEnded(Point) override { ++taps; }

    int frames = 0;
    int taps = 0;
};

struct Game : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        KeyValueStore& store = KeyValueStore::instance();
        store.setInt("saves", store.getInt("saves") + 1);
        Director::instance().stopAnimation();
    }
    void applicationWillEnterForeground() override { Director::instance().startAnimation(); }
};

class RuntimeTest : public EngineTest {
protected:
    RuntimeTest() {
        store().open(m_folder.path() / "saves.db");
        launch(make<Game>());
    }

    int committed(const char* key) const {
        KeyValueStore reader;
        reader.open(m_folder.path() / "saves.db");
        return reader.getInt(key);
    }

    TempFolder m_folder;
};

TEST_F(RuntimeTest, TheEndOfAFrameCommitsTheStoreAndDrainsThePool) {
    const WeakPtr<Node> temporary = Node::create();
    store().setInt("score", 7);
    EXPECT_EQ(committed("score"), 0);

    runFrames(1);
    EXPECT_EQ(committed("score"), 7);
    EXPECT_EQ(temporary.get(), nullptr);
}

TEST_F(RuntimeTest, InTheBackgroundOnlyTheClockMoves) {
    const Counter* counter = show(makeAutoreleased<Counter>("counter", Point()));
    const int framesBefore = counter->frames;
    const double timeBefore = secondsSinceEpoch();

    enterBackground();
    enterBackground();
    EXPECT_EQ(committed("saves"), 1);
    runSeconds(2);
    tap({50, 50});
    EXPECT_EQ(counter->frames, framesBefore);
    EXPECT_EQ(counter->taps, 0);
    EXPECT_DOUBLE_EQ(secondsSinceEpoch(), timeBefore + 2);

    enterForeground();
    runFrames(3);
    EXPECT_EQ(counter->frames, framesBefore + 3);
}

TEST_F(RuntimeTest, ShuttingDownGoesThroughTheBackgroundOnce) {
    const WeakPtr<Node> screen = show(Node::create());
    shutDown();
    shutDown();
    EXPECT_EQ(committed("saves"), 1);
    EXPECT_EQ(screen.get(), nullptr);
    EXPECT_EQ(Application::current(), nullptr);
}

TEST_F(RuntimeTest, PressFindsTheNamesakeThatAPlayerCouldTap) {
    Node* screen = show(Node::create());
    const auto add = [&](Point position) {
        auto* counter = makeAutoreleased<Counter>("ok", position);
        screen->addChild(counter);
        return counter;
    };
    add({0, 0});
    const Counter* topmost = add({200, 200});
    add({400, 400})->setVisible(false);
    add({-500, 0});

    EXPECT_TRUE(press("ok"));
    EXPECT_EQ(topmost->taps, 1);
    EXPECT_FALSE(press("cancel"));
}

TEST_F(RuntimeTest, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    Application::setUrlOpener([&](const std::string& url) { return !opened.emplace_back(url).empty(); });
    for (const char* url : {"https://example.org/", "file:///etc/passwd", "--help", ""}) {
        Application::openURL(url);
    }
    Application::setUrlOpener({});
    EXPECT_THAT(opened, ElementsAre("https://example.org/"));
}

}  // namespace
