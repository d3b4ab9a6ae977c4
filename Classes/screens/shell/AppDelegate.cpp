/*
 * Brings the game up, then follows it into the background and back. Launch sets where files are
 * looked for before the screens load their caches, and ends by running the splash scene. Going to
 * the background saves a classic game in play, then stops animation and music, and coming back
 * starts both again.
 */
#include "screens/shell/AppDelegate.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "screens/classic/LevelLayer.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "screens/shell/LevelsMapLayer.h"
#include "screens/shell/SplashScene.h"
#include "screens/shell/WelcomeScreen.h"
#include "shared/StoreKeys.h"
#include "ui/ButtonSounds.h"

using namespace engine;

AppDelegate::AppDelegate() {
    // The seed counts whole seconds, so two starts within one second get the same one.
    seedRandom(static_cast<std::uint32_t>(secondsSinceEpoch()));
}

bool AppDelegate::applicationDidFinishLaunching() {
    FileSystem::instance().setResolutionSearchOrder({"resources-high"});
    InstallButtonSounds();

    LevelLayer::PreloadCaching();
    WelcomeScreen::PreloadCache();
    LevelsMapLayer::PreloadCache();
    PuzzleLevelLayer::PreloadCaching();

    // The rating prompt may appear once in each run.
    KeyValueStore::instance().setBool(StoreKeys::kIsRatingShownInCurrGame, false);
    Director::instance().runWithScene(SplashScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    auto* classic = Director::instance().getRunningScreen<LevelLayer>();
    // The null check comes first, as another screen may be running.
    if (classic && classic->IsGameRunning()) classic->SaveBubbles();
    Director::instance().stopAnimation();
    Audio::instance().pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::instance().startAnimation();
    Audio::instance().resumeMusic();
}
