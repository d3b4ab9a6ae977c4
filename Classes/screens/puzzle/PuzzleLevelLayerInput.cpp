// Aiming and shooting on the puzzle screen, and its keys.

#include <algorithm>

#include "screens/puzzle/PuzzleLevelLayer.h"
#include "screens/shell/LevelsMapLayer.h"
#include "services/AdmobHelper.h"
#include "services/Dpad.h"
#include "shared/SharedConstants.h"
#include "shared/SharedMembers.h"
#include "ui/SceneChanges.h"

using namespace engine;

namespace {

constexpr float kWidestAngle = 76;
/// A finger that lifts less than this many ball widths above the cannon calls the shot off.
constexpr float kDeadZone = 1.5f;

/// By the type that the Java side reports.
constexpr std::array kDpadKeys{KeyCode::Select, KeyCode::DpadRight, KeyCode::DpadLeft, KeyCode::DpadUp,
                               KeyCode::DpadDown};

}  // namespace

/// A popup swallows the touches that begin under it, but not one that was under way when it opened.
bool PuzzleLevelLayer::IsBoardCovered() const {
    return m_oGoalPopup->IsOpen() || m_oServicesPopup->IsOpen() || m_oAfterGamePopup->IsOpen() ||
           m_oBombs->IsHoldingBoard();
}

bool PuzzleLevelLayer::CanAim() const {
    return m_oMenu->IsHidden() && !m_bInstructionsShown && !m_bStarting;
}

TouchClaim PuzzleLevelLayer::onTouchBegan(Point location) {
    m_oDrag.Begin(location);
    m_bFingerAimed = false;
    if (!IsBoardCovered()) onTouchesBeganLoc(location);
    return TouchClaim::Swallow;
}

void PuzzleLevelLayer::onTouchMoved(Point location) {
    if (!IsBoardCovered()) onTouchesMovedLoc(location);
}

void PuzzleLevelLayer::onTouchEnded(Point location) {
    m_oDrag.End();
    if (!IsBoardCovered()) onTouchesEndedLoc(location);
}

void PuzzleLevelLayer::onTouchesBeganLoc(Point location) {
    if (!CanAim()) return;
    m_bFingerAimed = true;
    TintAimDots();
    SetTouchPoint(location);
    m_oMode->OnFingerDown();
}

void PuzzleLevelLayer::onTouchesMovedLoc(Point location) {
    if (!CanAim() || !m_oDrag.Move(location, SharedConstants::getInstance()->GetMinMovigPixels())) return;
    m_bFingerAimed = true;
    TintAimDots();
    SetTouchPoint(location);
    m_oMode->OnFingerMove();
}

void PuzzleLevelLayer::onTouchesEndedLoc(Point location) {
    if (m_bInstructionsShown) {
        HideInstructions();
        m_oMenu->SetItemsEnabled(true);
    } else if (!m_oMenu->IsHidden()) {
        menuButtonClicked();
    } else if (m_bFingerAimed && CanAim() &&
               location.y >= m_oCannon->getPositionY() + kDeadZone * SharedMembers::getInstance()->GetBallWidth()) {
        SetTouchPoint(location);
        m_oMode->OnFingerUp(m_oMyBall);
    }
}

void PuzzleLevelLayer::SetCannonRotation(float degrees) {
    m_fCannonRotation = std::clamp(degrees, -kWidestAngle, kWidestAngle);
    m_oCannon->setRotation(m_fCannonRotation);
    m_oCannonBackPart->setRotation(m_fCannonRotation);
    if (m_oMode->GetIfTouched() || m_oMode->GetIfClose()) {
        m_oAimDotsBatch->HideDots();
    } else {
        m_oAimDotsBatch->Aim(m_oMode->Algorithm(), *this, m_fCannonRotation, m_ptCannonOrigin);
    }
}

void PuzzleLevelLayer::TintAimDots() {
    m_oAimDotsBatch->Tint(m_oMode->GetCurrentBoost() == BoostTypes::Bomb ? kBlack : Ball::GetColor(GetAimColor()));
}

/// The sight of a boost is the grey one, which has the stone's number.
void PuzzleLevelLayer::getEyesightPicutre(BallColor color) {
    PlayScreen::getEyesightPicutre(m_oMode->GetCurrentBoost() == BoostTypes::None ? color : BallColor::Stone);
}

void PuzzleLevelLayer::DoSwap() {
    if (m_oMenu->IsHidden()) m_oMode->swap();
}

void PuzzleLevelLayer::onKeyReleased(KeyCode key) {
    if (!m_bBackKeyEnabled) return;
    if (key == KeyCode::Back) GoBack();
    if (key == KeyCode::Menu) menuButtonClicked();
}

/// Closes what is open, one thing to a press, and leaves the level when nothing is.
void PuzzleLevelLayer::GoBack() {
    if (!m_oMenu->IsHidden()) {
        hideMenu(true, false);
    } else if (m_oAfterGamePopup->IsOpen()) {
        GameOverPopupClosed();
    } else if (m_bNoMoreLevelsShown) {
        m_oNoMoreLevelsPopup->closeNoMoreLevels();
    } else if (m_bInstructionsShown) {
        CloseStaticInstructions();
    } else {
        Scene* map = LevelsMapLayer::createScene();
        AdmobHelper::getInstance()->hideAd();
        MoveToScene(Edge::Right, map);
    }
}

void PuzzleLevelLayer::DpadChanged() {
    const std::unique_ptr<DpadKey> key = dpadChanged.Take();
    if (!key) return;
    m_nDpadValue = key->dpadValue;
    if (key->dpadType >= 0 && key->dpadType < std::ssize(kDpadKeys)) onKeyPressed(kDpadKeys[key->dpadType]);
}
