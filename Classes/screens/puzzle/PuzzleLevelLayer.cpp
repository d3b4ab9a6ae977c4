// The puzzle screen's board, and how one game follows another on it.

#include "screens/puzzle/PuzzleLevelLayer.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/ArmatureCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "levels/EaseMechanism.h"
#include "levels/LevelsFactory.h"
#include "services/AdmobHelper.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

/// Before the layout adds what a tall screen has room for.
constexpr int kVisibleRows = 8;
/// From the centres of row 0 up to the beam, in ball widths.
constexpr float kBeamGap = 0.65f;

/// The goal shows for this long, while the field rises into its place.
constexpr float kStartSeconds = 1.4f;
constexpr float kSinkSeconds = 0.01f;
constexpr float kBeamResetSeconds = 0.1f;
constexpr float kReturnSeconds = 0.3f;
constexpr std::uint8_t kReturnedWallOpacity = 50;

SharedMembers& Metrics() {
    return *SharedMembers::getInstance();
}

}  // namespace

void PuzzleLevelLayer::PreloadCaching() {
    SpriteFrameCache::instance().addSpriteFramesWithFile("ptc_sp.plist");
    ArmatureCache::instance().addFile("Starforui.ExportJson");
    ArmatureCache::instance().addFile("tolbrin_outofbubbles.ExportJson");
}

PuzzleLevelLayer::PuzzleLevelLayer() {
    Metrics().SetVisibleRows(kVisibleRows);
    TakeSelectedLevel();
}

bool PuzzleLevelLayer::init() {
    if (getScreenSizeType() == kDpadScreenSizeType) schedule("d-pad", {}, [this](float) { DpadChanged(); });
    return PlayScreen::init();
}

void PuzzleLevelLayer::onEnterTransitionDidFinish() {
    AdmobHelper::getInstance()->showAds();
    StopMusic();
    OpenStartPopup();
    m_oBombs->Refresh();
}

void PuzzleLevelLayer::onExit() {
    m_oBombs->TakeBombBack();
    PlayScreen::onExit();
}

// The board

RefPtr<PuzzleBubblesMode> PuzzleLevelLayer::GetMode() {
    return make<PuzzleBubblesMode>(this, m_oLevel.get(), m_oBombs->GetBoosts());
}

void PuzzleLevelLayer::TakeSelectedLevel() {
    m_oLevel = LevelsFactory::getInstance()->GetSelectedLevel();
    Metrics().SetInitRows(std::max(m_oLevel->GetInitRows(), Metrics().GetVisibleRows()));
}

double PuzzleLevelLayer::GetTopHeightData() const {
    return m_oCannon->getPositionY() + kRowPitch * Metrics().GetBallWidth() * (Metrics().GetRows() - 0.5);
}

Point PuzzleLevelLayer::GetBeamPosition() const {
    return {Director::instance().getVisibleSize().width / 2,
            static_cast<float>(Metrics().GetTopHeight() + kBeamGap * Metrics().GetBallWidth())};
}

void PuzzleLevelLayer::LoadBalls() {
    while (std::ssize(m_oBubbles) < Metrics().GetRows()) {
        AppendRow();
    }
    MoveBubblesBatch(kSinkSeconds, static_cast<float>(-Metrics().GetTopHeight()), {});
    EaseMechanism::getInstance()->SetLevel(m_oLevel.get(), this);
}

void PuzzleLevelLayer::PaintCannonBalls() {
    PaintBall(*m_oNextBall, GetNewColor());
    PaintBall(*m_oMyBall, GetNewColor());
}

void PuzzleLevelLayer::AllocNewRows(int count) {
    // A field that has scrolled down has rows to spare.
    if (std::ssize(m_oBubbles) > Metrics().GetRows()) return;
    for (int added = 0; added < count; ++added) {
        for (Ball* ball : AppendRow()) {
            ball->GetSprite()->setPosition(ball->GetPosition() - Point(0, m_fFieldOffset));
        }
    }
}

/// Everything that is drawn in the grid's coordinates.
std::array<Node*, 4> PuzzleLevelLayer::GetFieldLayers() const {
    return {m_oFallingBatch, m_oExplosionsNode, m_oParticles->GetBurstBatch(), m_oBubblesBatch};
}

void PuzzleLevelLayer::MoveBubblesBatch(float duration, float dy, const std::function<void()>& done) {
    m_fFieldOffset += dy;
    for (Node* layer : GetFieldLayers()) {
        layer->runAction(sequence({moveBy(duration, {0, dy}), call(layer == m_oBubblesBatch ? done : nullptr)}));
    }
}

void PuzzleLevelLayer::MoveUpperBeam(float duration) {
    m_oUpperBeam->stopAllActions();
    m_oUpperBeam->runAction(moveTo(duration, GetBeamPosition()));
}

// News of the game

void PuzzleLevelLayer::DrawLife(int maxLives, int lives) {
    for (int index = 0; index < std::ssize(m_vecLifeSprites); ++index) {
        Sprite& heart = *m_vecLifeSprites[index];
        heart.setVisible(index < std::max(lives, maxLives));
        if (!heart.isVisible()) continue;
        const char* frame = index < lives ? "live_full.png" : "live_empty.png";
        heart.setSpriteFrame(SpriteFrameCache::instance().getSpriteFrame(frame));
    }
}

int PuzzleLevelLayer::ScoreAdded(int /*points*/, int total) {
    m_oScoreLabel->setString(std::to_string(total));
    return 0;
}

void PuzzleLevelLayer::MovesChanged(int moves) {
    m_nShots = m_oLevel->GetMaxMoves() - moves;
    log("shoots = {}", m_nShots);
    // The extra shot after a lost last one takes the count below zero, and the digits have no minus sign.
    m_oMovesLabel->setString(std::to_string(std::max(moves, 0)));
}

void PuzzleLevelLayer::LastBallExploded() {
    if (m_bAimHintDone) KeyValueStore::instance().setBool(StoreKeys::kLiveHelp, true);
}

// Starting a game

void PuzzleLevelLayer::OpenGoalPopup() {
    m_oGoalPopup->SetText("goal_font", std::to_string(m_oLevel->GetMaxMoves()));
    m_oGoalPopup->Open();
}

void PuzzleLevelLayer::OpenStartPopup() {
    const auto raiseField = [this] {
        m_oGoalPopup->OpenSecondary();
        MoveBubblesBatch(kStartSeconds, static_cast<float>(Metrics().GetTopHeight()), {});
    };
    const auto startPlay = [this] {
        m_oGoalPopup->Close();
        SetTargetVisibility(false);
        m_bStarting = false;
    };
    // Back may close the goal early, but a shot must wait for the field, which would move under it.
    m_bStarting = true;
    runAction(sequence({call(raiseField), delay(kStartSeconds), call(startPlay)}));
}

bool PuzzleLevelLayer::CanStartNewGame() const {
    // A replay that has waited for an ad may find that the level ended meanwhile, and that a win is not stored yet.
    const bool awaitsResults = m_bLevelOver && !m_oAfterGamePopup->IsOpen();
    return !m_oGoalPopup->IsOpen() && !m_bInstructionsShown && !awaitsResults;
}

void PuzzleLevelLayer::nextButtonClicked() {
    if (!CanStartNewGame()) return;
    LevelsFactory& levels = *LevelsFactory::getInstance();
    if (!LevelRecords::IsLastLevel()) levels.SetCurrentLevel(levels.GetCurrentLevel() + 1);
    newGameButtonClicked();
}

void PuzzleLevelLayer::newGameButtonClicked() {
    if (!CanStartNewGame()) return;
    AdmobHelper::getInstance()->loadFullScreenAdPopup();
    AbandonGame();
    if (m_oAfterGamePopup->IsOpen()) LeaveResults();
    if (m_bLowerPanelsHidden) showHideLowerPanels();
    hideMenu(true, false);
    m_bWon = m_bLevelOver = false;
    m_bBackKeyEnabled = true;
    bombsUsed = 0;

    TakeSelectedLevel();
    m_oMode = GetMode();
    CreateFallingBalls();
    Metrics().SetTopHeight(GetTopHeightData());
    MoveUpperBeam(kBeamResetSeconds);
    LoadBalls();
    m_oMode->NewTurn();
    PaintCannonBalls();
    ScoreAdded(0, 0);
    m_oMode->SetCurrentMoves(m_oLevel->GetMaxMoves());

    OpenGoalPopup();
    OpenStartPopup();
    LevelRecords::TrackStart();
}

/// Drops the rules and the grid, and stops whatever the old game still had under way.
void PuzzleLevelLayer::AbandonGame() {
    m_oBombs->TakeBombBack();
    m_oMode.reset();
    stopAllActions();
    m_oBombs->stopBombShootingSound();
    m_oComboSprite->Dismiss();
    ResetOutOfBubblesArmature();
    ResetCannon();

    for (Node* layer : GetFieldLayers()) {
        layer->stopAllActions();
        layer->setPosition({});
    }
    m_fFieldOffset = 0;
    m_oExplosionsNode->removeAllChildren();
    m_oParticles->GetBurstBatch()->removeAllChildren();
    m_oBubblesBatch->RemoveAllBubbles();
    m_oBubbles.clear();
    initColors();
}

/// A game may be abandoned with a ball in flight, or on its way into the cannon.
void PuzzleLevelLayer::ResetCannon() {
    m_oCannon->stopAllActions();
    m_oMotionStreak->stopAllActions();
    m_oMotionStreak->reset();
    m_oMotionStreak->setPosition(m_ptCannonOrigin);
    for (Ball* ball : {m_oMyBall, m_oNextBall, m_oBoostBall, m_oShootingBall}) {
        Node& sprite = *ball->GetSprite();
        sprite.stopAllActions();
        sprite.setScale(static_cast<float>(ball->GetOriginalScale()));
        sprite.setVisible(ball == m_oMyBall || ball == m_oNextBall);
    }
    m_oMyBall->GetSprite()->setPosition(m_ptCannonOrigin);
}

void PuzzleLevelLayer::LeaveResults() {
    m_oAfterGamePopup->Close();
    m_oLeftWall->runAction(fadeTo(kReturnSeconds, kReturnedWallOpacity));
    m_oRightWall->runAction(fadeTo(kReturnSeconds, kReturnedWallOpacity));
    MenuItem& button = *m_oMenu->GetButton();
    button.runAction(fadeIn(kReturnSeconds));
    button.setEnabled(true);
}
