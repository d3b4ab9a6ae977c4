/*
 * Makes a scene as large as the window around an optional first child, and has setScene() pass the
 * work on to that child's buildOnce().
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create(Node* screen) {
    Scene* scene = makeAutoreleased<Scene>();
    if (screen) scene->addChild(screen);
    return scene;
}

Scene::Scene() {
    setContentSize(Director::instance().getWinSize());
}

void Scene::setScene() {
    if (Layer* screen = getScreen()) screen->buildOnce();
}

}  // namespace engine
