/*
 * Keeps a stack of requested scenes and brings the running one into line with its top, before and
 * after the scheduler's turn in step(). Requests edit just the stack, so a scene that asks for
 * another is not taken off stage in the middle of its own call. A transition is itself a scene on
 * the stack: bringOn() starts it with the outgoing and incoming scenes both on stage, and
 * completeTransition() puts the incoming one in its place.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/scene/InputDispatcher.h"
#include "engine/scene/Transition.h"

namespace engine {

Director& Director::instance() {
    return immortal<Director>();
}

void Director::setScreen(Size size, int dpi) {
    m_screenSize = size;
    m_dpi = dpi;
    // This resets the ratio, so setPixelsPerPoint() has to come after setScreen() to have an
    // effect.
    m_pixelsPerPoint = 1;
}

void Director::setPixelsPerPoint(float pixels) {
    if (verify(pixels > 0 && std::isfinite(pixels), "a point covers no pixels")) m_pixelsPerPoint = pixels;
}

void Director::replaceScene(Scene* scene) {
    if (!verify(scene != nullptr, "the scene is null")) return;
    if (m_stack.empty()) return pushScene(scene);
    m_stack.back() = scene;
}

void Director::pushScene(Scene* scene) {
    if (verify(scene != nullptr, "the scene is null")) m_stack.emplace_back(scene);
}

void Director::popScene() {
    // The last scene stays on the stack and goes on being drawn; just the end flag is set.
    if (m_stack.size() <= 1) return end();
    m_stack.pop_back();
}

bool Director::isChangingScene() const {
    return getRunningTransition() || (!m_stack.empty() && m_stack.back() != m_running);
}

Transition* Director::getRunningTransition() const {
    return dynamic_cast<Transition*>(m_running.get());
}

void Director::setOverlay(Node* overlay) {
    // Passing the node that is already in place takes it off and on again, which stops its actions
    // and timers.
    if (m_overlay) {
        m_overlay->leaveStage();
        m_overlay->cleanUp();
    }
    m_overlay = overlay;
    if (overlay) {
        overlay->enterStage();
        overlay->settleOnStage();
    }
}

void Director::step(float seconds) {
    changeScene();
    Scheduler::instance().step(seconds);
    // Takes up requests made by this frame's actions and timers, so that the next draw() shows the
    // new scene. The call above does it for requests made between frames.
    changeScene();
}

void Director::draw(Canvas& canvas) {
    if (m_running) m_running->visit(canvas, {});
    if (m_overlay) m_overlay->visit(canvas, {});
}

void Director::changeScene() {
    if (const RefPtr<Transition> transition = getRunningTransition()) {
        const bool isOvertaken = m_stack.back() != m_running;
        // An overtaken transition is completed at once, so its incoming scene settles before it
        // leaves. With A, T on the stack and C pushed, the stack becomes A, B, C, where B is T's
        // incoming scene, and then C is brought on.
        if (transition->m_isFinished || isOvertaken) completeTransition(transition);
    }
    // The copy keeps the scene alive and the reference valid if a notification changes the stack.
    if (!m_stack.empty() && m_stack.back() != m_running) bringOn(RefPtr(m_stack.back()));
}

void Director::bringOn(const RefPtr<Scene>& next) {
    // Comes first, while the followers of the touch are still on stage to hear of its
    // cancellation.
    InputDispatcher::instance().cancelTouch();
    const RefPtr<Scene> previous = m_running;
    if (previous) previous->startLeavingStage();

    if (auto* transition = dynamic_cast<Transition*>(next.get())) {
        m_running = next;
        transition->m_outgoing = previous;
        transition->enterStage();
        // The incoming scene enters here but settles in completeTransition().
        transition->m_incoming->enterStage();
        return;
    }
    if (previous) takeOff(*previous);
    m_running = next;
    next->enterStage();
    next->settleOnStage();
}

void Director::completeTransition(const RefPtr<Transition>& transition) {
    const RefPtr<Scene> incoming = transition->m_incoming;
    // Must precede takeOff(), which looks in the stack to decide whether a scene's actions and
    // timers are kept.
    std::replace(m_stack.begin(), m_stack.end(), m_running, incoming);
    if (const RefPtr<Scene> outgoing = std::move(transition->m_outgoing)) {
        outgoing->setPosition({});
        takeOff(*outgoing);
    }
    takeOff(*transition);
    incoming->setPosition({});
    m_running = incoming;
    incoming->settleOnStage();
}

void Director::takeOff(Scene& scene) {
    scene.leaveStage();
    const bool willReturn = std::find(m_stack.begin(), m_stack.end(), &scene) != m_stack.end();
    if (!willReturn) scene.cleanUp();
}

void Director::shutDown() {
    InputDispatcher::instance().cancelTouch();
    // With the stack emptied first, takeOff() finds no scene that will return and cleans up each
    // one. A scene listed twice does no harm, since leaving the stage a second time does nothing.
    std::vector<RefPtr<Scene>> scenes = std::exchange(m_stack, {});
    if (const Transition* transition = getRunningTransition()) {
        scenes.push_back(transition->m_outgoing);
        scenes.push_back(transition->m_incoming);
    }
    scenes.push_back(std::exchange(m_running, nullptr));
    for (Scene* scene : scenes) {
        if (scene) takeOff(*scene);
    }
    setOverlay(nullptr);
    Scheduler::instance().reset();
    drainAutoreleasePool();
    scenes.clear();
    // Drains again for objects that the scenes' destruction has put in the pool.
    drainAutoreleasePool();

    InputDispatcher::instance().setEnabled(true);
    m_isAnimating = true;
    m_hasEnded = false;
}

}  // namespace engine
