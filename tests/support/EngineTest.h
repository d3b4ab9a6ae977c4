#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/app/Simulation.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "tests/support/LogCapture.h"

/// The fixture of every test that needs a running engine: an empty store in memory, the default screen, the baked
/// assets, a virtual clock and a fixed seed. Frames and gestures come from Simulation (runFrames, runSeconds, runUntil,
/// tap, drag, press, pressKey). An error in the log fails the test, unless the test takes it from `m_log`.
class EngineTest : public testing::Test, public engine::Simulation {
protected:
    static constexpr std::uint32_t kSeed = 1;

    EngineTest();
    ~EngineTest() override;

    /// Takes the scenes down while a derived fixture's members, which they may point to, are still there.
    void TearDown() override { shutDown(); }

    static engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
    static engine::Director& director() { return engine::Director::instance(); }

    /// Puts a scene on stage, or a new scene that holds the node, and runs frames until it has settled there.
    template <class T>
    T* show(T* node) {
        putOnStage(node);
        return node;
    }

    /// Runs frames, in real time, until every HTTP request has been answered and every picture from outside decoded.
    void awaitReplies();

    LogCapture m_log;
    /// The files of the effects and the music that have started, in order.
    std::vector<std::string> m_sounds;

private:
    void putOnStage(engine::Node* node);
};
