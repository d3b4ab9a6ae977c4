/*
 * Each function wraps the new scene in a transition of one shared length and hands it to the
 * director, which replaces the running scene or, in SlideOverScene(), pushes onto it.
 */
#include "ui/SceneChanges.h"

#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kTransitionSeconds = 0.2f;

}  // namespace

void SlideToScene(Edge from, Scene* scene) {
    Director::instance().replaceScene(slideIn(from, kTransitionSeconds, scene));
}

void SlideOverScene(Edge from, Scene* scene) {
    Director::instance().pushScene(slideIn(from, kTransitionSeconds, scene));
}

void MoveToScene(Edge from, Scene* scene) {
    Director::instance().replaceScene(moveIn(from, kTransitionSeconds, scene));
}
