// What the arcade screen shows on top of the classic one, and where.

#include <algorithm>

#include "board/Grid.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "levels/LevelsFactory.h"
#include "screens/arcade/ArcadeLevelLayer.h"
#include "screens/arcade/Bobbing.h"
#include "screens/arcade/TreasureChest.h"
#include "shared/SharedMembers.h"
#include "ui/Fitting.h"
#include "ui/SwapButton.h"

using namespace engine;

namespace {

// The dolls fall in front of the chest, the mascot and the hint stand in front of the dolls, and
// the goal covers them all.
constexpr int kChestZOrder = 2;
constexpr int kDollsZOrder = 5;
constexpr int kMascotZOrder = 99;
constexpr int kHintZOrder = 99;
constexpr int kGoalZOrder = 100;

// In screen widths.
constexpr float kChestWidth = 0.22f;
// With its centre at 0.12 and half its width being 0.11, a chest of full size leaves 0.01 of the
// screen free at the left edge.
constexpr float kChestX = 0.12f;
constexpr float kGoalWidth = 0.8f;

// In chests, and from the chest's centre.
constexpr Point kTagOffset{0.13f, -0.15f};
// The arrow's centre is this far up, which is 0.45 of a chest above the chest's top edge.
constexpr float kHintRise = 0.95f;
constexpr float kHintWidth = 0.56f;

}  // namespace

void ArcadeLevelLayer::setScene() {
    m_pDollsNode = Node::create();
    addChild(m_pDollsNode, kDollsZOrder);
    m_pDollsBubbleManager = std::make_unique<DollsBubbleManager>(this, this);
    // What follows reads the wooden part, the ball and the chest. The chest is null until
    // CreatePanels has run, so AddHintArrow cannot move ahead of it.
    LevelLayer::setScene();

    m_pMascot = make<Mascot>(m_oWoodenPart->getPosition());
    addChild(m_pMascot, kMascotZOrder);
    m_oFuse.emplace(*this, *m_oMyBall);
    AddHintArrow();
    CreateRating();
    AddSwapButton();
}

/// The life bar moves over the score, and the chest takes its place.
void ArcadeLevelLayer::CreatePanels(float width, float y) {
    constexpr float kRiseInBars = 0.6f;
    LevelLayer::CreatePanels(width, y);
    // Anchored by the middle of its right side, the bar ends flush with the screen's edge whatever
    // its width. A bar 50 high is raised by 30.
    m_oLifeBar->setAnchorPoint({1, 0.5f});
    m_oLifeBar->setPosition({width, y + kRiseInBars * m_oLifeBar->getBoundingBox().size.height});
    AddTreasureChest(width, y);
    // The bomb stock is given the count label, which AddTreasureChest has just made.
    createbomb();
}

/// The chest stands level with the cannon's base, or lower, so that the hint that points at it stays under the rows
/// that a tall level fills. Where the screen is wider than 9:16 the chest is smaller too, and stands on the bottom.
void ArcadeLevelLayer::AddTreasureChest(float screenWidth, float y) {
    constexpr int kRowsOverTheHint = 16;
    // The lower edge of the sixteenth row, whose index is 15: the centre of its cells less half a
    // ball. The chest and its hint have to fit beneath this height.
    const float room = CellCentre({kRowsOverTheHint - 1, 0}).y - SharedMembers::getInstance()->GetBallWidth() / 2;
    // From the chest's bottom to the arrow's upper end: half a chest to the centre, the rise to
    // the arrow's centre, and half the arrow's length. The arrow stands upright, so its width
    // counts as height. A chest of 100 by 100 needs 145 + 28 = 173.
    const auto heightWithHint = [](Size chest) {
        return chest.height * (0.5f + kHintRise) + kHintWidth * chest.width / 2;
    };

    m_pTreasureChest = CreateTreasureChest(kChestWidth * screenWidth);
    const float shrink = room / heightWithHint(m_pTreasureChest->getBoundingBox().size);
    // The needed height grows in step with the chest, so a single scaling is enough. With room for
    // 150 where 173 is needed, the chest shrinks to about 0.87 of its width.
    if (shrink < 1) FitWidth(*m_pTreasureChest, shrink * kChestWidth * screenWidth);
    const Size chest = m_pTreasureChest->getBoundingBox().size;
    // The highest centre that keeps the hint within the room. For the chest of 100 by 100 and a
    // room of 200 it is 200 - 173 + 50 = 77.
    const float highest = room - heightWithHint(chest) + chest.height / 2;
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow. After a shrink the two are nearly equal, and rounding could reverse them.
    const Point centre(kChestX * screenWidth, std::clamp(y, chest.height / 2, std::max(chest.height / 2, highest)));
    m_pTreasureChest->setPosition(centre);
    addChild(m_pTreasureChest, kChestZOrder);

    m_pBombsCountLabel = CreateBombsCountLabel(*m_pTreasureChest);
    m_pBombsCountLabel->setPosition(centre + Point(kTagOffset.x * chest.width, kTagOffset.y * chest.height));
    addChild(m_pBombsCountLabel, kChestZOrder);
}

void ArcadeLevelLayer::AddHintArrow() {
    constexpr float kPointingDown = 90;
    constexpr float kDipInArrows = 1 / 3.f;
    const Size chest = m_pTreasureChest->getBoundingBox().size;
    m_pHintArrow = Sprite::create("parrot-arrow.png");
    m_pHintArrow->setName("hint_arrow");
    m_pHintArrow->setPosition(m_pTreasureChest->getPosition() + Point(0, kHintRise * chest.height));
    // The width is fitted before the turn, while it still is the arrow's length.
    FitWidth(*m_pHintArrow, kHintWidth * chest.width);
    m_pHintArrow->setRotation(kPointingDown);
    // After the quarter turn the height of the box is the arrow's length, so the arrow dips by a
    // third of that towards the chest.
    m_pHintArrow->runAction(Bob(-kDipInArrows * m_pHintArrow->getBoundingBox().size.height));
    addChild(m_pHintArrow, kHintZOrder);
}

void ArcadeLevelLayer::AddSwapButton() {
    constexpr float kHeightInBases = 0.75f * 1.15f;
    // The arrows circle the next ball, which would otherwise hide them.
    constexpr float kArrowsScale = 1.6f;
    // The button hangs from the base, so it is sized and placed in the base's own units and not in
    // the screen's.
    const Size base = m_oWoodenPart->getContentSize();
    m_pSwapButton = CreateSwapButton(
        kHeightInBases * base.height, [this] { DoSwap(); }, kArrowsScale);
    m_pSwapButton->setPosition(base.centre());

    Menu* menu = Menu::create({m_pSwapButton});
    // The menu sits at the base's origin, so that the button's position is also its position on
    // the base.
    menu->setPosition({});
    m_oWoodenPart->addChild(menu);
}

/// The sky changes with every fifth level.
void ArcadeLevelLayer::ShowLevelBackground() {
    constexpr int kLevelsPerSky = 5;
    // Levels 1 to 5 give 0, 6 to 10 give 1, and 11 gives 2, which is even and brings back the
    // first picture.
    const int sky = (LevelsFactory::getInstance()->GetCurrentLevel() - 1) / kLevelsPerSky;
    const char* file = sky % 2 == 0 ? "game_bg2.png" : "game_bg.png";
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
    // The goal belongs to the screen as its child. This pointer only watches it, and does not keep
    // it alive after it removes itself.
    m_pGoalPopup = goal;
}

void ArcadeLevelLayer::hideArmatureCallbackListener(Armature& goal, MovementEventType type) {
    constexpr float kLingerSeconds = 1;
    constexpr float kShrinkSeconds = 0.1f;
    // The goal lingers and shrinks only when its movement has played out. It counts as showing,
    // and holds back touches, until it is removed or PreSwap hides it.
    if (type != MovementEventType::Complete) return;
    goal.runAction(sequence({delay(kLingerSeconds), scaleTo(kShrinkSeconds, 0), removeSelf()}));
}

bool ArcadeLevelLayer::IsGoalShowing() const {
    const Armature* goal = m_pGoalPopup.get();
    // The goal may be gone, detached from the screen but not yet freed, or hidden by a touch; in
    // each case the board is free.
    return goal && goal->getParent() && goal->isVisible();
}

void ArcadeLevelLayer::showHideLowerPanels() {
    constexpr float kFadeSeconds = 0.2f;
    using Nodes = std::initializer_list<Node*>;
    // This is a switch and not a setting: a second call brings the panels back, so calls have to
    // come in pairs.
    m_bLowerPanelsHidden = !m_bLowerPanelsHidden;
    for (Node* node :
         Nodes{m_pMascot, m_oWoodenPart, m_oCannon, m_oCannonBackPart, m_oScorePanel, m_oScoreLabel, m_pTreasureChest,
               m_oNextBall->GetSprite(), m_oMyBall->GetSprite(), m_oLifeBar, m_oCannonHole}) {
        node->runAction(fadeTo(kFadeSeconds, m_bLowerPanelsHidden ? kTransparent : kOpaque));
    }
    // These do not fade, but vanish or return at once.
    for (Node* node : Nodes{m_pSwapButton, m_oLifeBar, m_oMenu->GetButton(), m_pBombsCountLabel, m_pHintArrow}) {
        node->setVisible(!m_bLowerPanelsHidden);
    }
}

void ArcadeLevelLayer::FadeInScoreAndMenuButton() {
    constexpr float kSeconds = 0.3f;
    for (Node* node : std::initializer_list<Node*>{m_oMenu->GetButton(), m_oScoreLabel}) {
        // Without this the nodes would start from the opacity that they already have, and there
        // might be no fade to see.
        node->setOpacity(kTransparent);
        node->runAction(fadeIn(kSeconds));
    }
}
