#pragma once

#include "engine/scene/Scene.h"

/// Shows the logo for half a second, then imports an earlier edition's saves and opens the main menu.
class SplashScene : public engine::Layer {
public:
    static engine::Scene* createScene() { return engine::Scene::create(create()); }
    static SplashScene* create() { return engine::makeInitialised<SplashScene>(); }
    bool init();

protected:
    void onEnter() override;

private:
    void finishSplash();
};
