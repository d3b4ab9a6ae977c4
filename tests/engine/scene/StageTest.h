/*
 * Drives the director by hand, so that a test decides when time passes. The constructor stages the
 * scene and steps one frame, runFrames steps further and drains the autorelease pool after each
 * step, and the destructor shuts the director down.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/scene/Director.h"

namespace engine {

/// An empty scene on stage, and a list in which callbacks note what happened.
class StageTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    StageTest() {
        Director::instance().runWithScene(m_scene);
        runFrames(1);
    }
    ~StageTest() override { Director::instance().shutDown(); }

    static void runFrames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            Director::instance().step(seconds);
            drainAutoreleasePool();
        }
    }

    Node* addNode() {
        Node* node = Node::create();
        m_scene->addChild(node);
        return node;
    }

    std::function<void()> note(std::string event) {
        return [this, event] { m_events.push_back(event); };
    }
    // Empties the list while returning it, so the next check sees only events noted after this
    // one.
    std::vector<std::string> takeEvents() { return std::exchange(m_events, {}); }

    Scene* m_scene = Scene::create();
    std::vector<std::string> m_events;
};

}  // namespace engine
