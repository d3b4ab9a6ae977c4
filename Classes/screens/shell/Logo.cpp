/*
 * Loads the logo, fits it to 0.85 of the window's width and places it 0.74 of the way up, leaving
 * the caller to add it to a node.
 */
#include "screens/shell/Logo.h"

#include "engine/scene/Director.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

// As shares of the screen.
constexpr float kLogoWidth = 0.85f;
constexpr float kLogoY = 0.74f;

}  // namespace

Sprite* CreateLogo() {
    const Size screen = Director::instance().getWinSize();
    Sprite* logo = Sprite::create("logo.png");
    FitWidth(*logo, kLogoWidth * screen.width);
    logo->setPosition({screen.width / 2, kLogoY * screen.height});
    return logo;
}
