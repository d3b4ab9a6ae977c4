/*
 * Runs the level map screen around its trail: builds the content, answers the buttons and the back
 * key, and records results. createScene constructs the layer, puts it in a scene and then has the
 * content built. From there a tap on a level makes it the factory's current level and moves to the
 * play screen. What is open depends on the greatest level held by LevelsFactory, which OnGameEnd
 * raises and setScene copies into the layer, so a map that is already built does not change after
 * a win.
 */
#include "screens/shell/LevelsMapLayer.h"

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "levels/LevelsFactory.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "screens/shell/WelcomeScreen.h"
#include "screens/shell/ZandrilCrossPromotionScene.h"
#include "services/AdmobHelper.h"
#include "services/Analytics.h"
#include "services/BubblesClient.h"
#include "services/GameCenter.h"
#include "services/OpenURL.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"
#include "ui/ExitPopups.h"
#include "ui/Fitting.h"
#include "ui/SceneChanges.h"

using namespace engine;

namespace {

// The top menu. Its origin and the rate button's place are shares of the screen, the scales are multiples of the level
// buttons', and the toggles' places are in widths of the back button.
constexpr Point kMenuOrigin{1.0f / 10, 18.0f / 19};
constexpr float kToggleScale = 1.75f;
constexpr float kMusicX = 0.85f;
constexpr float kSoundX = 1.6f;
constexpr float kRateScale = 1.15f;
constexpr float kRateX = 0.9f;

// Brings the factory's number into the range of real levels, because OnGameEnd stores one more
// than the level just won even after the last. With 100 levels, a stored 101 gives 100, and a
// stored 0 gives 1, so at least the first level is open.
int GetGreatestPlayableLevel() {
    return std::clamp(LevelsFactory::getInstance()->GetGreatestLevel(), 1, LevelsFactory::GetTotalLevelsNum());
}

Sprite* CreateMusicPicture() {
    const SharedFiles& files = *SharedFiles::getInstance();
    const bool on = SharedMembers::getInstance()->GetIfMusic();
    return Sprite::create(on ? files.GetInGameMusicOnImage() : files.GetInGameMusicOffImage());
}

Sprite* CreateSoundPicture() {
    const SharedFiles& files = *SharedFiles::getInstance();
    const bool on = SharedMembers::getInstance()->GetIfSound();
    return Sprite::create(on ? files.GetInGameSoundOnImage() : files.GetInGameSoundOffImage());
}

}  // namespace

// The trail takes its button and lock frames from the cache by name and loads no sheet itself, so
// the sheets that hold them have to be in the cache before setScene runs.
void LevelsMapLayer::PreloadCache() {
    SpriteFrameCache::instance().addSpriteFramesWithFile("fenick.plist");
}

Scene* LevelsMapLayer::createScene() {
    Scene* scene = Scene::create(create());
    // create() only constructs the layer, so without this call the map would stay empty.
    scene->setScene();
    return scene;
}

LevelsMapLayer::LevelsMapLayer() : ColorLayer(withOpacity(kWhite, kOpaque)) {}

void LevelsMapLayer::setScene() {
    Analytics::getInstance()->trackScreen("Levels Map");
    setKeypadEnabled(true);
    addChild(CreateCoveringBackground(SharedFiles::getInstance()->GetLevelBackgroundImage()));

    // These steps depend on one another. CreateTable needs the greatest level, the page height and
    // the trail positions, and CreateTopMenu needs the button scale that MeasurePage works out.
    m_nGreatestLevel = GetGreatestPlayableLevel();
    MeasurePage();
    CreateTable();
    CreateTopMenu();
    CreateExitGamePopUp();
    PlayMusic(SharedFiles::getInstance()->GetMainBackgroundMusic());
}

void LevelsMapLayer::CreateTopMenu() {
    const auto createButton = [this](const char* name, Sprite* picture, float scale, std::function<void()> action) {
        // The factor becomes a real scale here, so the top menu grows and shrinks with the level
        // buttons.
        scale *= m_fButtonScale;
        auto* button =
            DefaultBubbleMenuItem::menuWithSprites(picture, picture, scale, scale, [action](MenuItem*) { action(); });
        button->setName(name);
        return button;
    };
    const Size screen = getContentSize();

    // Installed over an earlier edition, the game has no main menu worth going back to.
    const bool canGoBack = !BubblesClient::getInstance()->buisInstallFromUpdate();
    MenuItem* back = createButton("back_btn", Sprite::create("back_btn.png"), 1, [this] { GoBack(); });
    // The button is made even where it is hidden, because its width is the unit by which the
    // others are placed. It is disabled too, so that the hidden button takes no touches.
    back->setVisible(canGoBack);
    back->setEnabled(canGoBack);
    const float backWidth = back->getBoundingBox().size.width;

    m_pMusicButton =
        createButton("music_btn", CreateMusicPicture(), kToggleScale, [this] { musicOnOffButtonClicked(); });
    m_pMusicButton->setPositionX(kMusicX * backWidth);
    m_pSoundButton =
        createButton("sound_btn", CreateSoundPicture(), kToggleScale, [this] { soundOnOffButtonClicked(); });
    // Without a back button the sound toggle moves into its empty place at the menu's origin.
    m_pSoundButton->setPositionX(canGoBack ? kSoundX * backWidth : 0);

    MenuItem* rate = createButton("rate_btn", Sprite::create("rate_btn01.png"), kRateScale, OpenURL::OpenGameURL);
    // Counted from the menu's origin, which is itself a tenth of the screen in. On a screen 1000
    // wide with a back button of 100, this is 800 in the menu and 900 on the screen, one button
    // width from the right edge.
    rate->setPositionX(kRateX * screen.width - backWidth);

    Menu* menu = Menu::create({back, m_pMusicButton, m_pSoundButton, rate});
    menu->setPosition({kMenuOrigin.x * screen.width, kMenuOrigin.y * screen.height});
    addChild(menu);
}

void LevelsMapLayer::onEnterTransitionDidFinish() {
    AdmobHelper::getInstance()->showAds();
}

void LevelsMapLayer::onExitTransitionDidStart() {
    AdmobHelper::getInstance()->removeAds();
}

void LevelsMapLayer::LevelClicked(MenuItem* sender) {
    // A second tap while the scenes change would otherwise start the level again.
    sender->setEnabled(false);
    // The tag is the level number, as CreateLevelButton set it.
    LevelsFactory::getInstance()->SetCurrentLevel(sender->getTag());
    switchToLevelLayerWithCp();
}

void LevelsMapLayer::switchToLevelLayerWithCp() {
    MoveToScene(Edge::Right, PuzzleLevelLayer::createScene());
}

void LevelsMapLayer::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) GoBack();
}

void LevelsMapLayer::GoBack() {
    // Serves the back key as well as the button. The key still works where the button is hidden,
    // and there it asks whether to quit instead of leaving the map.
    if (BubblesClient::getInstance()->buisInstallFromUpdate()) return m_pExitPopup->Open();
    AdmobHelper::getInstance()->hideAd();
    MoveToScene(Edge::Right, WelcomeScreen::createScene());
}

void LevelsMapLayer::musicOnOffButtonClicked() {
    const bool on = !SharedMembers::getInstance()->GetIfMusic();
    // The setting is changed before the new picture is made, because CreateMusicPicture reads it
    // to choose between on and off.
    SharedMembers::getInstance()->SetIfMusic(on);
    on ? StartMusic(SharedFiles::getInstance()->GetMainBackgroundMusic()) : StopMusic();
    Sprite* picture = CreateMusicPicture();
    m_pMusicButton->setImages(picture, picture);
}

void LevelsMapLayer::soundOnOffButtonClicked() {
    SharedMembers::getInstance()->SetIfSound(!SharedMembers::getInstance()->GetIfSound());
    Sprite* picture = CreateSoundPicture();
    m_pSoundButton->setImages(picture, picture);
}

void LevelsMapLayer::CreateExitGamePopUp() {
    m_pExitPopup = CreateExitGamePopup(
        this, {.dismissed = {}, .yes = [this] { yesButtonClicked(); }, .no = [this] { noButtonClicked(); }},
        [this] { moregamesButtonClicked(); });
}

void LevelsMapLayer::yesButtonClicked() {
    Director::instance().end();
}

void LevelsMapLayer::noButtonClicked() {
    m_pExitPopup->Close();
}

void LevelsMapLayer::moregamesButtonClicked() {
    // The map passed on is a new one, built in full as an argument before the offer opens, not the
    // one on the screen.
    ZandrilCrossPromotionScene::OpenOfferFor(ZandrilCrossPromotion::kMoreGamesUnit, createScene(),
                                             [] { AdmobHelper::getInstance()->moreGamesClicked(); });
}

// A loss leaves everything as it was. Each win is reported to GameCenter, replays included, but
// only a win at or beyond the greatest playable level opens another. With 7 as the greatest,
// winning 7 stores 8, while winning 3 again stores nothing.
void LevelsMapLayer::OnGameEnd(bool won) {
    if (!won) return;
    LevelsFactory& levels = *LevelsFactory::getInstance();
    const int level = levels.GetCurrentLevel();
    GameCenter::reportScore(level);
    GameCenter::submitScoreForAchieve(level);
    if (level >= GetGreatestPlayableLevel()) levels.SetGreatestLevel(level + 1);
}
