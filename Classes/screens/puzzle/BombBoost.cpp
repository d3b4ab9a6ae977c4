/*
 * Decides what a press on the bomb button does, from the rules' current boost and the number in
 * stock, and plays the effects of arming. The stock exists only once createbomb has run; until
 * then presses on the boost and added bombs have no effect. The rules have the last word on
 * arming, and the arrival picture and the fuse follow only if they agree.
 */
#include "screens/puzzle/BombBoost.h"

#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "levels/LevelsFactory.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

// The bomb that swoops into the cannon.
constexpr int kArrivalZOrder = 5;
constexpr std::uint8_t kArrivalOpacity = 180;
constexpr float kArrivalSizeInBalls = 4;
constexpr float kArrivedScale = 0.5f;
constexpr float kArrivalSeconds = 0.2f;

}  // namespace

BombBoost::BombBoost(PuzzleLevelLayer& screen)
    : m_oScreen(screen),
      m_oFuse(screen, *screen.GetMyBall()),
      m_oShop(
          screen, [this] { CloseAndGobackToGame(); }, [this](int count) { return AddBombs(count); }) {}

void BombBoost::createbomb(Label* countLabel) {
    // Calling this again replaces the earlier stock, so the boosts are fetched from the new one in
    // the same step.
    m_mapBoosts = m_oStock.emplace(countLabel).GetBoosts();
}

bool BombBoost::AddBombs(int count) {
    // The false travels back to the shop through the callback it was given.
    if (!m_oStock) return false;
    m_oStock->Add(count);
    return true;
}

void BombBoost::OnBoostClicked() {
    if (!m_oScreen.GetInGameMenu().IsHidden() || !m_oStock) return;
    // An armed bomb is looked for before the count is checked. TakeBombBack puts one bomb back, so
    // the stock may read 0 while the last one is armed, and that press must not open the shop.
    if (m_oScreen.GetRules().GetCurrentBoost() == BoostTypes::Bomb) {
        TakeBombBack();
    } else if (m_oStock->GetCount() < 1) {
        m_oShop.Open();
    } else {
        if (LevelsFactory::getInstance()->GetCurrentLevel() > 1) {
            KeyValueStore::instance().setBool(StoreKeys::kFirstTimeUseBomb, false);
        }
        setBomb();
    }
}

void BombBoost::TakeBombBack() {
    PuzzleBubblesMode& rules = m_oScreen.GetRules();
    // A bomb counts as armed until its turn is over, but one that has been fired is spent.
    if (rules.GetCurrentBoost() != BoostTypes::Bomb || rules.GetIfTouched()) return;
    // With the boost cleared, a second call returns early and cannot add the same bomb twice; both
    // leaving the screen and abandoning a game call this.
    rules.SetCurrentBoost(BoostTypes::None);
    AddBombs(1);
    m_oScreen.GetBoostBall()->updateSprite();
    stopBombShootingSound();
}

bool BombBoost::setBomb() {
    if (!m_oScreen.GetRules().setBomb()) return false;
    ShowBombArriving();
    m_oFuse.Light();
    return true;
}

void BombBoost::ShowBombArriving() {
    const Node& ball = *m_oScreen.GetMyBall()->GetSprite();
    Sprite* bomb = Sprite::createWithSpriteFrameName("bomb.png");
    bomb->setPosition(ball.getPosition());
    bomb->setOpacity(kArrivalOpacity);
    bomb->setScale(kArrivalSizeInBalls * ball.getScale());
    // The steps run in turn: 0.2 seconds of shrinking, 0.2 of fading from the reduced opacity,
    // then the sprite removes itself, so nobody has to keep track of it.
    bomb->runAction(sequence({scaleTo(kArrivalSeconds, kArrivedScale), fadeOut(kArrivalSeconds), removeSelf()}));
    m_oScreen.addChild(bomb, kArrivalZOrder);
}

void BombBoost::onPlusbombsCLicked() {
    if (m_oScreen.GetInGameMenu().IsHidden() && m_oScreen.GetMyBall()->GetSprite()->isVisible()) m_oShop.Open();
}

void BombBoost::CloseAndGobackToGame() {
    m_oScreen.hideMenu(true, true);
    m_oShop.Close();
}
