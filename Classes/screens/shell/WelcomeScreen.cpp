/*
 * Builds the main menu and carries out what its buttons and the back key ask. init() lays out the
 * background, the logo and the buttons, and initMenu() picks between a pair of buttons and a lone
 * one. A click builds the next scene and slides to it, in the arcade case after a promotional
 * offer if there is one. The back key opens an exit popup, and a flag keeps a second from opening
 * over it. Login answers arrive later, so their callbacks look up the running menu instead of
 * holding on to the one that asked.
 */
#include "screens/shell/WelcomeScreen.h"

#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Armature.h"
#include "engine/render/ArmatureCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "levels/LevelsFactory.h"
#include "screens/classic/LevelLayer.h"
#include "screens/classic/SavedGame.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "screens/shell/InstractionsLayer.h"
#include "screens/shell/LevelsMapLayer.h"
#include "screens/shell/Logo.h"
#include "screens/shell/ZandrilCrossPromotionScene.h"
#include "services/AdmobHelper.h"
#include "services/Analytics.h"
#include "services/BubblesClient.h"
#include "services/GameCenter.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"
#include "shared/StoreKeys.h"
#include "ui/ExitPopups.h"
#include "ui/Fitting.h"
#include "ui/LoginButtons.h"
#include "ui/SceneChanges.h"
#include "ui/SelectionMarker.h"

using namespace engine;

namespace {

constexpr int kBackgroundZOrder = -1;
constexpr int kMenuZOrder = 1;

// Heights as shares of the screen's.
constexpr float kButtonPairY = 0.1f;
constexpr float kLoneButtonY = 0.3f;
/// A button of the pair stands its own width, divided by this, from the middle.
constexpr float kButtonPairDivisor = 1.75f;

// The animation over the classic button, as shares of the button.
constexpr const char* kOverlayArmature = "menu_btns_animation_2";
constexpr float kOverlayWidth = 0.9f;
constexpr float kOverlayY = 0.15f;

/// `side` is -1 for the left button and 1 for the right one.
void PlaceInPair(Node& button, float side) {
    // Two buttons of equal width stand 2 / 1.75 of it apart, which leaves a gap of a seventh of
    // the width. On a screen 1000 wide, buttons of 350 get an offset of 200: they stand at 300 and
    // 700, with 50 between them.
    const Size screen = Director::instance().getWinSize();
    const float offset = button.getBoundingBox().size.width / kButtonPairDivisor;
    button.setPosition({screen.width / 2 + side * offset, kButtonPairY * screen.height});
}

/// The answer to a login may come when the menu that asked has gone.
WelcomeScreen* GetRunningMenu() {
    return Director::instance().getRunningScreen<WelcomeScreen>();
}

}  // namespace

void WelcomeScreen::PreloadCache() {
    const SharedFiles& files = *SharedFiles::getInstance();
    SpriteFrameCache::instance().addSpriteFramesWithFile(files.GetInGameSoundPlist());
    // The armature goes by its file's name without the extension; CreateClassicButton() creates it
    // by that name and loads no file itself.
    ArmatureCache::instance().addFile(std::string(kOverlayArmature) + ".ExportJson");
    Audio::instance().preloadMusic(files.GetMainBackgroundMusic());
}

bool WelcomeScreen::init() {
    setKeypadEnabled(true);
    AdmobHelper::getInstance()->hideAd();

    addChild(CreateCoveringBackground(SharedFiles::getInstance()->GetMainBackgroundImage()), kBackgroundZOrder);
    addChild(CreateLogo());
    m_pMenu = initMenu();
    // With the menu at the origin, the buttons' positions are screen positions, as PlaceInPair()
    // computes them.
    m_pMenu->setPosition({});
    addChild(m_pMenu, kMenuZOrder);
    if (SelectionMarker::IsNeeded()) m_pLargeScreenSprite = SelectionMarker::AddTo(*this, m_pClassicButton);

    SharedMembers::getInstance()->SetTotalScore(KeyValueStore::instance().getInt(StoreKeys::kTotalGameScore));
    return true;
}

Menu* WelcomeScreen::initMenu() {
    const bool isUpdate = BubblesClient::getInstance()->buisInstallFromUpdate();
    m_pLevelsButton = DefaultBubbleMenuItem::menuWithFileImageNames(
        isUpdate ? "play_welcome.png" : "main_arcade_btn.png", [this](MenuItem*) { newArcadeGameButtonClicked(); });
    m_pLevelsButton->setName("levels_btn");
    if (isUpdate) {
        m_pLevelsButton->setPosition({getContentSize().width / 2, kLoneButtonY * getContentSize().height});
    } else {
        PlaceInPair(*m_pLevelsButton, 1);
        CreateClassicButton();
    }
    return Menu::create({m_pClassicButton, m_pLevelsButton});
}

void WelcomeScreen::CreateClassicButton() {
    m_pClassicButton = DefaultBubbleMenuItem::menuWithFileImageNames("main_classic_btn.png",
                                                                     [this](MenuItem*) { newGameButtonClicked(); });
    m_pClassicButton->setName("classic_btn");
    m_pClassicButton->StopDancing();
    PlaceInPair(*m_pClassicButton, -1);

    // The overlay is a child of the button, so it is measured in the button's own unscaled size.
    // On a button of 400 by 200 it is 360 wide and starts at the left edge, 30 up.
    const Size button = m_pClassicButton->getContentSize();
    Armature* overlay = Armature::create(kOverlayArmature);
    FitWidth(*overlay, kOverlayWidth * button.width);
    overlay->setAnchorPoint(kAnchorLowerLeft);
    overlay->setPosition({0, kOverlayY * button.height});
    overlay->play("Animation2");
    m_pClassicButton->addChild(overlay);
}

void WelcomeScreen::onEnterTransitionDidFinish() {
    // Started here and not in init(), so that the music waits until the transition to the menu is
    // over.
    PlayMusic(SharedFiles::getInstance()->GetMainBackgroundMusic());
    Analytics::getInstance()->trackScreen("WelcomeScreen");
}

void WelcomeScreen::newGameButtonClicked() {
    SlideToScene(Edge::Right, LevelLayer::createScene());
}

void WelcomeScreen::newArcadeGameButtonClicked() {
    LevelsFactory& levels = *LevelsFactory::getInstance();
    levels.SetCurrentLevel(1);
    // A greatest level of 0 or 1 leads straight into a level, 2 or more to the map. The scene is
    // built before the offer is asked for, and the reference keeps it alive until the offer's
    // screen returns to it or, for want of an offer, it is opened directly.
    const RefPtr<Scene> target =
        levels.GetGreatestLevel() <= 1 ? PuzzleLevelLayer::createScene() : LevelsMapLayer::createScene();
    ZandrilCrossPromotionScene::OpenOfferFor(ZandrilCrossPromotion::kStarterUnit, target,
                                             [target] { SlideToScene(Edge::Right, target); });
}

void WelcomeScreen::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) CreateExitGamePopUp();
}

void WelcomeScreen::CreateExitGamePopUp() {
    // Sets the flag and reads its old value in one step: a second back key while the popup is open
    // finds true and stops here.
    if (std::exchange(m_bExitPopupActive, true)) return;
    m_pExitPopup = CreateExitGamePopup(this,
                                       {.dismissed = [this] { m_bExitPopupActive = false; },
                                        .yes = [this] { yesButtonClicked(); },
                                        .no = [this] { noButtonClicked(); }},
                                       [this] { moregamesButtonClicked(); });
    m_pExitPopup->Open();
}

void WelcomeScreen::yesButtonClicked() {
    Director::instance().end();
}

void WelcomeScreen::noButtonClicked() {
    // Cleared before Close(), so that the back key can ask again as soon as closing begins.
    m_bExitPopupActive = false;
    m_pExitPopup->Close();
}

void WelcomeScreen::moregamesButtonClicked() {
    const char* unit = ZandrilCrossPromotion::kMoreGamesUnit;
    // Serves twice: at once when the unit has no offer, and later when one was expected but the
    // fetch came back without it.
    const auto showMoreGames = [] { AdmobHelper::getInstance()->moreGamesClicked(); };
    if (!ZandrilCrossPromotion::getInstance()->hasAdForUnit(unit)) return showMoreGames();
    // An offer is shown by the Java side.
    ZandrilCrossPromotionScene::FetchOffer(
        unit, true, [](const SPromotionalAd&) {}, showMoreGames);
}

void WelcomeScreen::achievementsButtonClicked() {
    GameCenter::ShowAchievements();
}

void WelcomeScreen::leaderBoardButtonClicked() {
    GameCenter::ShowLeaderBoards();
}

void WelcomeScreen::renewButtonClicked() {
    SavedGame::Reset();
    newGameButtonClicked();
}

void WelcomeScreen::connectFcebookButtonClicked() {
    // Neither the buttons nor the back key work while the login is under way. The callback turns
    // them on again on the menu then running, whether or not the login failed.
    SetInputEnabled(false);
    BubblesClient::getInstance()->fbLoginWrapper(kLoginPermissions, [](fbEErrorCode result) {
        WelcomeScreen* screen = GetRunningMenu();
        if (!screen) return;
        screen->SetInputEnabled(true);
        if (result != fbEErrorCode::Failure) screen->ShowLoggedIn(true);
    });
}

void WelcomeScreen::logoffFcebookButtonClicked() {
    BubblesClient::getInstance()->fbLogout([](fbEErrorCode result) {
        WelcomeScreen* screen = GetRunningMenu();
        if (screen && screen->m_pLogoutButton && result != fbEErrorCode::Failure) screen->ShowLoggedIn(false);
    });
}

void WelcomeScreen::SetInputEnabled(bool enabled) {
    m_pMenu->setEnabled(enabled);
    setKeypadEnabled(enabled);
}

void WelcomeScreen::ShowLoggedIn(bool loggedIn) {
    // The two flags are opposites, so one button gives way to the other: after a login the log-in
    // item gets false and the log-out item true.
    FadeLoginButton(m_pMenu->getChildByTag(kLogInItemTag), !loggedIn);
    FadeLoginButton(m_pMenu->getChildByTag(kLogOutItemTag), loggedIn);
}

void WelcomeScreen::instractionsButtonClicked() {
    SlideToScene(Edge::Left, InstractionsLayer::createScene());
}

void WelcomeScreen::soundOnOffButtonClicked(DefaultBubbleMenuItem* sender) {
    const SharedFiles& files = *SharedFiles::getInstance();
    const bool on = !SharedMembers::getInstance()->GetIfSound();
    SharedMembers::getInstance()->SetIfSound(on);
    on ? StartMusic(files.GetMainBackgroundMusic()) : StopMusic();
    // The setting and the music have changed by now; without a sound button only the picture is
    // left as it was.
    if (!sender || !m_pSoundButton) return;

    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrame(on ? files.GetInGameSoundOnImage()
                                                                        : files.GetInGameSoundOffImage());
    sender->changeImageFrames(frame, frame, m_pSoundButton->Getm_fOrigscale_x(), m_pSoundButton->Getm_fOrigscale_y());
    m_pSoundButton->setAnchorPoint({0, 1});
    m_pSoundButton->StopDancing();
}
