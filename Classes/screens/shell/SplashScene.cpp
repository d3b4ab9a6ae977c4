/*
 * Shows the background and the logo, and half a second after the scene is entered hands over to
 * the main menu. On the way it brings in older saves and swaps the bubble sheets whose names that
 * import changed. The import runs before the menu is built, because the menu reads the stored
 * total score in its init().
 */
#include "screens/shell/SplashScene.h"

#include <array>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "screens/shell/Logo.h"
#include "screens/shell/WelcomeScreen.h"
#include "services/AdmobHelper.h"
#include "services/DBInitilizer.h"
#include "shared/SharedFiles.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

constexpr float kSplashSeconds = 0.5f;

std::array<std::string_view, 2> GetBubbleSheets() {
    return {SharedFiles::getInstance()->GetBubblesPlist(), SharedFiles::getInstance()->GetBlastsPlist()};
}

/// The import may switch the colour-blind art on, after the ordinary sheets have been preloaded.
void ImportLegacySaves() {
    const auto preloaded = GetBubbleSheets();
    DBInitilizer::Initilize();
    const auto wanted = GetBubbleSheets();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // Sheets are compared by position; one whose name stayed the same is neither dropped nor
        // loaded again.
        if (wanted[i] == preloaded[i]) continue;
        SpriteFrameCache::instance().removeSpriteFramesFromFile(preloaded[i]);
        SpriteFrameCache::instance().addSpriteFramesWithFile(wanted[i]);
    }
}

}  // namespace

bool SplashScene::init() {
    Sprite* background = Sprite::create(SharedFiles::getInstance()->GetMainBackgroundImage());
    StretchOverScreen(*background);
    addChild(background);
    addChild(CreateLogo());
    return true;
}

void SplashScene::onEnter() {
    scheduleOnce("finishSplash", kSplashSeconds, [this](float) { finishSplash(); });
}

void SplashScene::finishSplash() {
    ImportLegacySaves();
    // Comes before createScene(), since the menu's init() calls hideAd() and has to have the last
    // word.
    AdmobHelper::getInstance()->showAds();
    Director::instance().replaceScene(WelcomeScreen::createScene());
    WelcomeScreen::checkUpdate();
}
