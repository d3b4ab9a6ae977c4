// What the arcade screen shows on top of the classic one, and where.

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "levels/LevelsFactory.h"
#include "screens/arcade/ArcadeLevelLayer.h"
#include "screens/arcade/Bobbing.h"
#include "ui/Fitting.h"
#include "ui/SwapButton.h"

using namespace engine;

namespace {

constexpr int kChestZOrder = 2;
constexpr int kDollsZOrder = 5;
constexpr int kMascotZOrder = 99;
constexpr int kGoalZOrder = 100;

// In screen widths.
constexpr float kChestWidth = 0.22f;
constexpr float kChestX = 0.12f;
constexpr float kGoalWidth = 0.8f;

}  // namespace

void ArcadeLevelLayer::setScene() {
    m_pDollsNode = Node::create();
    addChild(m_pDollsNode, kDollsZOrder);
    LevelLayer::setScene();

    m_pMascot = make<Mascot>(m_oWoodenPart->getPosition());
    addChild(m_pMascot, kMascotZOrder);
    m_oFuse.emplace(*this, *m_oMyBall);
    AddHintArrow();
    AddSwapButton();
}

/// The life bar moves over the score, and the chest takes its place.
void ArcadeLevelLayer::CreatePanels(float width, float y) {
    LevelLayer::CreatePanels(width, y);
    m_oLifeBar->setAnchorPoint({1, 0.5f});
    m_oLifeBar->setPosition({width, y + 0.6f * m_oLifeBar->getBoundingBox().size.height});

    const Point centre(kChestX * width, y);
    const Size chest = m_oTreasureChest.emplace(*this, kChestZOrder, kChestWidth * width).GetSize();
    m_oTreasureChest->picture->setPosition(centre);
    m_oTreasureChest->count->setPosition(centre + Point(0.13f * chest.width, -0.15f * chest.height));
    m_oBombs.emplace(m_oTreasureChest->count);
}

void ArcadeLevelLayer::AddHintArrow() {
    const Size chest = m_oTreasureChest->GetSize();
    m_pHintArrow = Sprite::create("parrot-arrow.png");
    m_pHintArrow->setName("hint_arrow");
    m_pHintArrow->setPosition(m_oTreasureChest->picture->getPosition() + Point(0, 0.95f * chest.height));
    FitWidth(*m_pHintArrow, 0.56f * chest.width);
    m_pHintArrow->setRotation(90);
    m_pHintArrow->runAction(Bob(-m_pHintArrow->getBoundingBox().size.height / 3));
    addChild(m_pHintArrow, kMascotZOrder);
}

void ArcadeLevelLayer::AddSwapButton() {
    constexpr float kHeightInBases = 0.75f * 1.15f;
    // The arrows circle the next ball, which would otherwise hide them.
    constexpr float kArrowsScale = 1.6f;
    const Size base = m_oWoodenPart->getContentSize();
    m_pSwapButton = CreateSwapButton(
        kHeightInBases * base.height, [this] { DoSwap(); }, kArrowsScale);
    m_pSwapButton->setPosition(base.centre());

    Menu* menu = Menu::create({m_pSwapButton});
    menu->setPosition({});
    m_oWoodenPart->addChild(menu);
}

/// The sky changes with every fifth level.
void ArcadeLevelLayer::ShowLevelBackground() {
    const int lastDigit = LevelsFactory::getInstance()->GetCurrentLevel() % 10;
    const char* file = lastDigit >= 1 && lastDigit <= 5 ? "game_bg2.png" : "game_bg.png";
    m_oBackground->setTexture(TextureCache::instance().addImage(file));
}

void ArcadeLevelLayer::ShowGoal() {
    const Size screen = Director::instance().getVisibleSize();
    Armature* goal = Armature::create("pop_all_bubbles_animation_popup");
    FitWidth(*goal, kGoalWidth * screen.width);
    goal->setPosition(screen.centre());
    goal->setMovementCallback([this](Armature* armature, MovementEventType type, const std::string&) {
        hideArmatureCallbackListener(*armature, type);
    });
    addChild(goal, kGoalZOrder);
    goal->play("pop_all_bubbles");
    m_pGoalPopup = goal;
}

void ArcadeLevelLayer::hideArmatureCallbackListener(Armature& goal, MovementEventType type) {
    if (type == MovementEventType::Complete) goal.runAction(sequence({delay(1), scaleTo(0.1f, 0), removeSelf()}));
}

bool ArcadeLevelLayer::IsGoalShowing() const {
    const Armature* goal = m_pGoalPopup.get();
    return goal && goal->getParent() && goal->isVisible();
}

void ArcadeLevelLayer::showHideLowerPanels() {
    constexpr float kFadeSeconds = 0.2f;
    using Nodes = std::initializer_list<Node*>;
    m_bLowerPanelsHidden = !m_bLowerPanelsHidden;
    for (Node* node : Nodes{m_pMascot, m_oWoodenPart, m_oCannon, m_oCannonBackPart, m_oScorePanel, m_oScoreLabel,
                            m_oTreasureChest->picture, m_oNextBall->GetSprite(), m_oMyBall->GetSprite(), m_oLifeBar,
                            m_oCannonHole}) {
        node->runAction(fadeTo(kFadeSeconds, m_bLowerPanelsHidden ? kTransparent : kOpaque));
    }
    for (Node* node : Nodes{m_pSwapButton, m_oLifeBar, m_oMenu->GetButton(), m_oTreasureChest->count, m_pHintArrow}) {
        node->setVisible(!m_bLowerPanelsHidden);
    }
}
