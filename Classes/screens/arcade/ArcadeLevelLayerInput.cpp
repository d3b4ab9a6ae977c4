// The touches that the arcade screen keeps from the classic one, the bomb and the swap.

#include "engine/platform/KeyValueStore.h"
#include "levels/LevelsFactory.h"
#include "screens/arcade/ArcadeLevelLayer.h"
#include "shared/StoreKeys.h"

using namespace engine;

TouchClaim ArcadeLevelLayer::onTouchBegan(Point location) {
    // Swallowing keeps the touch from whatever lies behind the popup or the goal. The mascot flag
    // is left alone here, since each earlier touch has cleared it when it ended or was cancelled.
    if (IsBoardCovered() || IsGoalShowing()) return TouchClaim::Swallow;
    m_bMascotTouched = IsOnMascot(location);
    if (!m_bMascotTouched) return LevelLayer::onTouchBegan(location);

    // It may yet leave the mascot, and aim.
    m_oDrag.Begin(location);
    return TouchClaim::Swallow;
}

void ArcadeLevelLayer::onTouchMoved(Point location) {
    if (IsBoardCovered() || IsGoalShowing()) return;
    if (m_bMascotTouched && IsOnMascot(location)) return;
    // Once the touch has left the mascot the flag stays down, so coming back to it does not count
    // as a tap, and the rest of the drag aims.
    m_bMascotTouched = false;
    LevelLayer::onTouchMoved(location);
}

void ArcadeLevelLayer::onTouchEnded(Point location) {
    // The flag is read and cleared together, so that no path out of here leaves it up for the next
    // touch.
    const bool tappedMascot = std::exchange(m_bMascotTouched, false);
    // PreSwap has an effect: it hides a goal that is showing. The classic screen then hears of a
    // cancelled touch and not of a release.
    if (IsBoardCovered() || PreSwap()) return LevelLayer::onTouchCancelled(location);

    if (tappedMascot && m_oMyBall->GetSprite()->isVisible() && m_oMenu->IsHidden()) {
        OnBoostClicked();
    } else {
        m_oFuse->stopBombShootingSound();
        LevelLayer::onTouchEnded(location);
    }
}

void ArcadeLevelLayer::onTouchCancelled(Point location) {
    m_bMascotTouched = false;
    LevelLayer::onTouchCancelled(location);
}

void ArcadeLevelLayer::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) CreateExitGamePopUp();
}

bool ArcadeLevelLayer::IsBoardCovered() const {
    return m_oBombsShop->IsHoldingBoard() || m_oAfterGamePopup->IsOpen();
}

bool ArcadeLevelLayer::IsOnMascot(Point location) {
    // While some other boost is armed the mascot gives up its area, and touches there go to the
    // classic screen.
    const BoostTypes armed = GetRules().GetCurrentBoost();
    return (armed == BoostTypes::None || armed == BoostTypes::Bomb) && m_pMascot->GetHitArea().contains(location);
}

bool ArcadeLevelLayer::PreSwap() {
    if (!IsGoalShowing()) return false;
    // The goal is hidden, not removed, and IsGoalShowing tests for that, so the next touch or swap
    // goes through.
    m_pGoalPopup.get()->setVisible(false);
    return true;
}

/// A boost has no colour, and takes the stone's sight.
void ArcadeLevelLayer::getEyesightPicutre(BallColor color) {
    LevelLayer::getEyesightPicutre(GetRules().GetCurrentBoost() == BoostTypes::None ? color : BallColor::Stone);
}

void ArcadeLevelLayer::DoSwap() {
    // PreSwap comes first, so a press that hides the goal never swaps as well.
    if (!PreSwap() && m_bInstructionsHidden && m_oMenu->IsHidden()) GetRules().swap();
}

// The bomb

void ArcadeLevelLayer::OnBoostClicked() {
    // The armed bomb is looked for before the stock, so that it can be taken back even when the
    // count is 0.
    if (GetRules().GetCurrentBoost() == BoostTypes::Bomb) return TakeBombBack();
    if (m_oBombs->GetCount() < 1) return;

    // On the first level the arrow stays and nothing is stored, so the hint is still there for the
    // levels after it.
    if (LevelsFactory::getInstance()->GetCurrentLevel() > 1) {
        KeyValueStore::instance().setBool(StoreKeys::kFirstTimeUseBomb, false);
        m_pHintArrow->setVisible(false);
    }
    setBomb();
}

void ArcadeLevelLayer::setBomb() {
    // When the rules refuse the bomb, the mascot and the fuse must not act as if it were armed.
    if (!GetRules().setBomb()) return;
    m_pMascot->ThrowBomb();
    m_oFuse->Light();
}

void ArcadeLevelLayer::TakeBombBack() {
    // SaveBubbles calls this whether or not a boost is armed; the sound is stopped only if one was
    // taken back.
    if (GetRules().TakeBackBoost()) m_oFuse->stopBombShootingSound();
}

void ArcadeLevelLayer::onPlusbombsCLicked() {
    if (m_oMenu->IsHidden()) m_oBombsShop->Open();
}

void ArcadeLevelLayer::CloseAndGobackToGame() {
    // Callers don't check first whether the menu or the shop is open.
    hideMenu(true, true);
    m_oBombsShop->Close();
}
