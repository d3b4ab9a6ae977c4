/*
 * Brings the engine's process-wide singletons to a known state before a test and clears them after
 * it. Scenes and replies then move on only through the frames that Simulation runs. The audio
 * observer writes into this fixture's list, so the destructor removes it before the list is gone.
 */
#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <thread>

#include "engine/core/Random.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HttpClient.h"

using namespace engine;

EngineTest::EngineTest() {
    store().close();
    director().setScreen(Director::kDefaultScreen, Director::kDefaultDpi);
    seedRandom(kSeed);

    FileSystem& files = FileSystem::instance();
    files.setRoot(QUILLET_BUILD_DIR);
    files.setResolutionSearchOrder({"resources-high"});

    Audio::instance().setObserver([this](std::string_view file) { m_sounds.emplace_back(file); });
    HttpClient::instance().setSettings({});
    // The tests' servers are on loopback, out of any proxy's reach.
    setenv("no_proxy", "*", 1);
}

EngineTest::~EngineTest() {
    shutDown();
    Audio::instance().setObserver({});
    store().close();
}

void EngineTest::putOnStage(Node* node) {
    ASSERT_NE(node, nullptr);
    // A node that is itself a scene goes on stage as it is; any other is wrapped in a new one.
    auto* scene = dynamic_cast<Scene*>(node);
    director().replaceScene(scene ? scene : Scene::create(node));
    ASSERT_TRUE(runUntil([] { return !director().isChangingScene(); }));
}

void EngineTest::awaitReplies() {
    ASSERT_TRUE(director().isAnimating());
    // The client's time-out ends the wait.
    while (awaitsOutside()) {
        // The virtual clock gives other threads no time, so a real millisecond passes before each
        // frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runFrames(1);
    }
}
