// The screen's life, and the start of each game. The layout, the input and the end of a game have files of their own.

#include "screens/arcade/ArcadeLevelLayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/ArmatureCache.h"
#include "engine/render/TextureCache.h"
#include "levels/LevelsFactory.h"
#include "services/AdmobHelper.h"
#include "shared/SharedMembers.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

/// A bubble in one of the board's last rows loses the game.
constexpr int kLosingRows = 2;

/// Empties a ball and puts it back in its place, whatever it was in the middle of.
void Reset(Ball& ball) {
    TrackableSprite& sprite = *ball.GetSprite();
    sprite.stopAllActions();
    sprite.SetUsePhysics(false);
    ball.GetBody()->SetType(b2_staticBody);
    sprite.setPosition(ball.GetPosition());
    sprite.setScale(static_cast<float>(ball.GetOriginalScale()));
    sprite.setVisible(true);
    ball.setNone();
}

}  // namespace

Scene* ArcadeLevelLayer::createScene() {
    Scene* scene = Scene::create(create());
    log("{}", TextureCache::instance().describe());
    return scene;
}

ArcadeLevelLayer* ArcadeLevelLayer::create() {
    auto* screen = makeAutoreleased<ArcadeLevelLayer>();
    return screen->init() ? screen : nullptr;
}

void ArcadeLevelLayer::PreloadCaching() {
    for (const char* file :
         {"Starforui.ExportJson", "pop_all_bubbles_animation_popup.ExportJson", "mango_animation.ExportJson",
          "treasurebaby_fly.ExportJson", "treasure_babybubble.ExportJson"}) {
        ArmatureCache::instance().addFile(file);
    }
}

bool ArcadeLevelLayer::init() {
    m_bIsArcade = true;
    PreloadCaching();
    TakeSelectedLevel();
    if (!LevelLayer::init()) return false;
    StartGame();
    return true;
}

void ArcadeLevelLayer::onEnterTransitionDidFinish() {
    LevelLayer::onEnterTransitionDidFinish();
    m_oBombs->Refresh();
}

void ArcadeLevelLayer::onExit() {
    TakeBombBack();
    LevelLayer::onExit();
}

void ArcadeLevelLayer::MovesChanged(int count) {
    m_nMovesCount = count;
    log("Moves count {}", count);
}

// The start of a game

void ArcadeLevelLayer::TakeSelectedLevel() {
    LevelsFactory& levels = *LevelsFactory::getInstance();
    levels.SetCurrentLevel(std::clamp(levels.GetCurrentLevel(), 1, LevelsFactory::GetTotalLevelsNum()));
    m_pLevel = levels.GetSelectedLevel();
}

RefPtr<BaseBubblesMode> ArcadeLevelLayer::GetMode() {
    return make<ArcadeBubblesMode>(this, this, m_pLevel.get(), m_oBombs->GetBoosts());
}

void ArcadeLevelLayer::LoadBalls() {
    SharedMembers& metrics = *SharedMembers::getInstance();
    metrics.SetStoneNum(0);
    // Levels are made for a board that scrolls. Here no row waits above the screen, and none may start in a losing row.
    metrics.SetVisibleRows(metrics.GetInitRows());
    m_pLevel->KeepTopRows(metrics.GetTotalRows() - kLosingRows);

    while (std::ssize(m_oBubbles) < metrics.GetTotalRows()) {
        AppendRow();
    }
    m_pDollsNode->removeAllChildren();
    m_pLevel->SetLevel(this);
}

/// On a filled board, and with rules that are new.
void ArcadeLevelLayer::StartGame() {
    // The rules start out with the lives and the score of the saved classic game.
    m_oMode->InitLifes();
    m_oMode->SetScore(0);
    ShowScore(0);
    PaintBall(*m_oNextBall, GetNewColor());
    PaintBall(*m_oMyBall, GetNewColor());
    m_nMovesCount = 0;
    bombsUsed = 0;
    m_bGameRunning = true;
    m_bWon = false;

    ShowLevelBackground();
    ShowGoal();
    if (m_bLowerPanelsHidden) showHideLowerPanels();
    m_oMenu->SetButtonEnabled(true);
    const bool needsHint = KeyValueStore::instance().getBool(StoreKeys::kFirstTimeUseBomb, true);
    m_pHintArrow->setVisible(needsHint && LevelsFactory::getInstance()->GetCurrentLevel() > 1);
}

/// A new game may be asked for at any moment of the last one.
void ArcadeLevelLayer::ClearLastGame() {
    TakeBombBack();
    stopActionByTag(kStarsActionTag);
    if (m_oAfterGamePopup->IsOpen()) m_oAfterGamePopup->Close();

    m_oFallingBalls->GiveBackAll();
    for (Ball* ball : GridSearch(*this).AllCells()) {
        Reset(*ball);
    }
    for (Ball* ball : {m_oMyBall, m_oNextBall, m_oBoostBall}) {
        Reset(*ball);
    }
    m_oBoostBall->SetColor(BallColor::Boost);
    m_oMotionStreak->stopAllActions();
    m_oMotionStreak->reset();
}

void ArcadeLevelLayer::newGameButtonClicked() {
    if (!CanStartGame()) return;
    ClearLastGame();

    TakeSelectedLevel();
    LevelRecords::TrackEnd();
    m_oMode = GetMode();
    AdmobHelper::getInstance()->loadFullScreenAdPopup();
    LoadBalls();
    m_oMode->AfterBubblesLoaded();
    StartGame();
    FadeInScoreAndMenuButton();
}

void ArcadeLevelLayer::onNextClicked(TouchEventType type) {
    if (type == TouchEventType::Ended) nextButtonClicked();
}

void ArcadeLevelLayer::nextButtonClicked() {
    if (!CanStartGame()) return;
    if (LevelRecords::IsLastLevel()) return onCloseLevelCLicked(TouchEventType::Ended);

    LevelsFactory& levels = *LevelsFactory::getInstance();
    levels.SetCurrentLevel(levels.GetCurrentLevel() + 1);
    newGameButtonClicked();
}
