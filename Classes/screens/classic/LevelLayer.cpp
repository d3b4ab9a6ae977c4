// The screen's life, the rules' news and the player's touches. The layout, the board, the menu and the end of a game
// have files of their own.

#include "screens/classic/LevelLayer.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "screens/classic/GameType.h"
#include "services/AdmobHelper.h"
#include "services/Analytics.h"
#include "services/GameCenter.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"
#include "shared/StoreKeys.h"

using namespace engine;

// Runs the screen's life and stands between the rules and the player. A touch first goes to the
// instructions; when they are hidden, it moves the aim and is then passed to m_oMode as finger
// down, move or up, and the up call hands over the ball to shoot. The rules answer through the
// callbacks here, which draw combos, lives and score. Distances are measured in ball widths read
// from SharedMembers, so the board metrics must be set before a touch is handled.
Scene* LevelLayer::createScene() {
    return Scene::create(create());
}

LevelLayer* LevelLayer::create() {
    auto* screen = makeAutoreleased<LevelLayer>();
    return screen->init() ? screen : nullptr;
}

void LevelLayer::PreloadCaching() {
    const SharedFiles& files = *SharedFiles::getInstance();
    for (const char* sheet :
         {files.GetBubblesPlist(), files.GetBlastsPlist(), files.GetLevelsLifePlist(), files.GetEyesightPlist()}) {
        SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
    for (const char* effect : {files.GetComboSound(), files.GetShootingSound(), files.GetBallApearSound(),
                               files.GetExplodeSound(0), files.GetPageFlipSound(), files.GetClapSound()}) {
        Audio::instance().preloadEffect(effect);
    }
}

// LoadBalls() calls this a second time when it turns down a saved game, so an override has to
// return a fresh object on each call.
RefPtr<BaseBubblesMode> LevelLayer::GetMode() {
    return make<BaseBubblesMode>(this);
}

void LevelLayer::onEnterTransitionDidFinish() {
    AdmobHelper::getInstance()->showAds();
    StopMusic();
    Analytics::getInstance()->trackScreen("GameScreen");
}

void LevelLayer::onExitTransitionDidStart() {
    // Written as leaving begins, so the total reaches the store whichever way the player goes.
    KeyValueStore::instance().setInt(StoreKeys::kTotalGameScore, SharedMembers::getInstance()->GetTotalScore());
    AdmobHelper::getInstance()->hideAd();
}

// The rules' news

void LevelLayer::DrawCombo(int count) {
    PlayScreen::DrawCombo(count);
    runAdditionalAmination();
}

void LevelLayer::DrawLife(int maxLives, int lives) {
    // With maxLives 4 and lives 2, full icons 0 and 1 are opaque, 2 and 3 are transparent so that
    // the empty ones show through, and later full icons are hidden. Before AddLifeIcons() has run
    // the vector is empty and nothing happens.
    for (int i = 0; i < std::ssize(m_vecLifeSprites); ++i) {
        m_vecLifeSprites[i]->setVisible(i < maxLives);
        m_vecLifeSprites[i]->setOpacity(i < lives ? kOpaque : kTransparent);
    }
}

// The screen keeps no total of its own: the caller must store the returned one. With a multiplier
// of 1, a total of 990 and 10 points give 1000, the lowest total that is sent on for achievements.
int LevelLayer::ScoreAdded(int points, int total) {
    constexpr int kLowestAchievement = 1000;
    total = AddWithinInt(total, points * ScoreMultiplier());
    ShowScore(total);
    if (total >= kLowestAchievement) GameCenter::submitScoreForAchieve(total);
    return total;
}

void LevelLayer::AllocBallsToFall(int count, std::vector<Ball*>& balls) {
    PlayScreen::AllocBallsToFall(count, balls);
    // Runs after the base call, so that balls which that call puts in the vector get physics too.
    for (Ball* ball : balls) {
        ball->GetSprite()->SetUsePhysics(true);
    }
}

int LevelLayer::AddWithinInt(int total, int amount) {
    return addWithinInt(total, amount);
}

// Touches

TouchClaim LevelLayer::onTouchBegan(Point location) {
    if (!DismissInstructions()) onTouchesBeganLoc(location);
    return TouchClaim::Swallow;
}

void LevelLayer::onTouchMoved(Point location) {
    if (!DismissInstructions()) onTouchesMovedLoc(location);
}

void LevelLayer::onTouchEnded(Point location) {
    // The drag is closed before the instructions are asked, so it ends even when they take the
    // touch.
    m_oDrag.End();
    if (!DismissInstructions()) onTouchesEndedLoc(location);
}

void LevelLayer::onTouchesBeganLoc(Point location) {
    m_oDrag.Begin(location);
    getEyesightPicutre(GetAimColor());
    AimAbove(location);
    m_oMode->OnFingerDown();
}

void LevelLayer::onTouchesMovedLoc(Point location) {
    // A move that m_oDrag turns down changes neither the aim nor the rules. SetBoardMetrics() sets
    // the threshold: 10 on the small grid, 5 on the large.
    if (!m_oDrag.Move(location, SharedMembers::getInstance()->GetminimumMovingPixels())) return;
    getEyesightPicutre(GetAimColor());
    AimAbove(location);
    m_oMode->OnFingerMove();
}

void LevelLayer::onTouchesEndedLoc(Point location) {
    if (IsTooLowToShoot(location)) return;
    // An open menu takes the release: it counts as a press of the menu button, and no ball is
    // shot.
    if (!m_oMenu->IsHidden()) {
        SetTargetVisibility(false);
        menuButtonClicked();
        return;
    }
    // Aimed once more, since the last small moves may have been dropped by the drag threshold.
    AimAbove(location);
    m_oMode->OnFingerUp(GetMyBall());
    m_oMode->RunCannonParticlesAnimation(SharedFiles::getInstance()->GetRegCannonParticle());
}

// A visible target is judged by its own height, otherwise the finger is judged, with one ball
// width more. With the cannon at 100 and balls 40 wide the limit is 130, so without a target a
// release below 170 does not shoot.
bool LevelLayer::IsTooLowToShoot(Point location) const {
    constexpr float kDeadZoneInBalls = 0.75f;
    const float ballWidth = SharedMembers::getInstance()->GetBallWidth();
    const float limit = m_oCannon->getPositionY() + kDeadZoneInBalls * ballWidth;
    return m_oTarget->isVisible() ? m_oTarget->getPositionY() < limit : location.y < limit + ballWidth;
}

/// A ball's width above it, so that the finger does not hide the spot.
void LevelLayer::AimAbove(Point finger) {
    SetTouchPoint(finger + Point(0, SharedMembers::getInstance()->GetBallWidth()));
}
