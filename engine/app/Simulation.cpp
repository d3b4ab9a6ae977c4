#include "engine/app/Simulation.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/InputDispatcher.h"

namespace engine {
namespace {

int toFrames(double seconds) {
    return static_cast<int>(std::lround(seconds * Simulation::kFramesPerSecond));
}

Node* findTopmost(Node& node, std::string_view name) {
    if (!node.isVisible()) return nullptr;
    const auto& children = node.getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Node* found = findTopmost(**child, name)) return found;
    }
    const Rect screen({}, Director::instance().getWinSize());
    return node.getName() == name && screen.contains(Simulation::touchPointOnScreen(node)) ? &node : nullptr;
}

}  // namespace

Simulation::Simulation() {
    setClock([this] { return kStartTime + m_skippedSeconds + static_cast<double>(m_frameCount) / kFramesPerSecond; });
}

Simulation::~Simulation() {
    shutDown();
    setClock({});
}

void Simulation::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        ++m_frameCount;
        runFrame(kFrameSeconds);
    }
}

void Simulation::runSeconds(double seconds) {
    runFrames(toFrames(seconds));
}

bool Simulation::runUntil(const std::function<bool()>& condition, double limitSeconds) {
    for (int framesLeft = toFrames(limitSeconds); !condition(); --framesLeft) {
        if (framesLeft <= 0) return false;
        runFrames(1);
    }
    return true;
}

void Simulation::tap(Point location) {
    drag(location, location, 0);
}

void Simulation::drag(Point from, Point to, int moves) {
    if (isInBackground()) return;
    InputDispatcher& input = InputDispatcher::instance();
    input.touchBegan(from);
    runFrames(1);
    for (int move = 1; move <= moves; ++move) {
        input.touchMoved(from + (to - from) * (static_cast<float>(move) / static_cast<float>(moves)));
        runFrames(1);
    }
    input.touchEnded(to);
    runFrames(1);
}

void Simulation::pressKey(KeyCode key) {
    if (isInBackground()) return;
    InputDispatcher::instance().keyReleased(key);
    runFrames(1);
}

bool Simulation::press(std::string_view name) {
    const Node* node = findShown(name);
    if (!node) return false;
    tap(touchPointOnScreen(*node));
    return true;
}

Node* Simulation::findShown(std::string_view name) {
    Scene* scene = Director::instance().getRunningScene();
    return scene ? findTopmost(*scene, name) : nullptr;
}

Point Simulation::centreOnScreen(const Node& node) {
    return node.convertToWorldSpace(node.getContentSize().centre());
}

Point Simulation::touchPointOnScreen(const Node& node) {
    const Point point = node.getTouchPoint();
    const Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(point) : point;
}

}  // namespace engine
