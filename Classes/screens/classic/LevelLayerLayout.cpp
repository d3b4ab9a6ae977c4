// What the classic screen shows, and where. Among nodes of one z-order, the later covers the earlier.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "board/Grid.h"
#include "board/IPositioner.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "levels/LevelsFactory.h"
#include "screens/classic/AdClock.h"
#include "screens/classic/GameType.h"
#include "screens/classic/LevelLayer.h"
#include "services/AdmobHelper.h"
#include "services/Analytics.h"
#include "shared/ClassicBoard.h"
#include "shared/SharedConstants.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

// Measures the board and builds the screen's nodes around it. SetBoardMetrics() chooses a grid and
// the ball width and puts them in SharedMembers; the cannon is sized from that width, and the
// panels hang level with the wooden part below it. setScene() runs the steps in an order that
// matters twice over: later steps read what earlier ones made, and nodes added later cover earlier
// ones. The rules are made before the bubbles, and the lives and score are drawn after them.
struct GridFormat {
    int columns;
    int rows;
    float dragThreshold;
};

constexpr GridFormat kSmallGrid{11, 18, 10};
constexpr GridFormat kLargeGrid{ClassicBoard::kMaxColumns, ClassicBoard::kMaxRows, 5};
// The large grid takes the limits of ClassicBoard, so this keeps the small one within them as
// well.
static_assert(kSmallGrid.columns <= kLargeGrid.columns && kSmallGrid.rows <= kLargeGrid.rows);

// In ball widths.
constexpr float kTopMargin = 1 / 2.f + 1 / 30.f;
constexpr float kHoleWidth = 1.1f;
constexpr float kWoodenPartWidth = 3.25f;
constexpr float kWoodenPartDrop = 1.05f;
constexpr float kTargetWidth = 3;

// In screen widths.
constexpr float kLifeBarWidth = 0.33f;
constexpr float kScorePanelWidth = 0.23f;
constexpr float kScorePanelRight = 0.9f;

// In widths of the score panel. A score too long for its room shrinks, and stays clear of the star.
constexpr float kScoreInset = 0.1f;
constexpr float kScoreRoom = 0.66f;

constexpr Point kScoreAnchor{1, 0.425f};

Sprite* CreateFitted(std::string_view file, float width, Point position) {
    Sprite* sprite = Sprite::create(file);
    FitWidth(*sprite, width);
    sprite->setPosition(position);
    return sprite;
}

/// The widest ball at which the cannon's base, which stands under the last row, still ends above the banner. Where the
/// screen is wider than 9:16 the balls that fill its width leave the base too little room.
float BallWidthForBase(int rows) {
    // This sprite is never added to the scene; it is made only to read the proportions of the
    // picture.
    const Size base = Sprite::create("wooden_part.png")->getContentSize();
    // Half the height of the base as drawn, in ball widths: a picture twice as wide as high gives
    // 3.25 / 2 / 2, about 0.81. A width of 0 gives 0 instead of a division by zero.
    const float baseDepth = base.width > 0 ? kWoodenPartWidth * base.height / base.width / 2 : 0;
    // All the terms are in ball widths, so dividing the free height by their sum gives the ball
    // width. With 18 rows and a base depth of 0.81 that is 17.5 row pitches and about 2.4 more.
    const double depth = kTopMargin + (rows - 0.5) * kRowPitch + kWoodenPartDrop + baseDepth;
    return static_cast<float>((Director::instance().getWinSize().height - AdmobHelper::getBannerHeight()) / depth);
}

/// A panel that hangs from `corner` by its upper left (`anchorX` 0) or upper right (1).
Sprite* CreateHangingPanel(std::string_view file, float width, float anchorX, Point corner) {
    Sprite* panel = CreateFitted(file, width, corner);
    panel->setAnchorPoint({anchorX, 0.5f});
    // The anchor is halfway up, so the panel is lowered by half its height to bring its top to the
    // corner. A corner at 200 and a height of 60 put it at 170, from 140 to 200. The height is
    // read after the fitting, which changes it.
    panel->setPositionY(corner.y - panel->getBoundingBox().size.height / 2);
    return panel;
}

}  // namespace

void LevelLayer::setScene() {
    const SharedFiles& files = *SharedFiles::getInstance();
    Analytics::getInstance()->trackScreen(fmt::format("Level {}", LevelsFactory::getInstance()->GetCurrentLevel()));
    SpriteFrameCache::instance().addSpriteFramesWithFile(files.GetInGameSoundPlist());
    // Comes before the nodes are built, since the cannon, its base and the balls take their size
    // from the ball width stored here.
    SetBoardMetrics();
    SharedMembers::getInstance()->SetIsAdOnTop(randomBelow(2));

    m_oBackground = Sprite::create(files.GetLevelBackgroundImage());
    StretchOverScreen(*m_oBackground);
    addChild(m_oBackground);
    CreateBatches();
    CreateCannon();
    // Needs the wooden part, which CreateCannon() has just made, for its height on the screen.
    CreatePanels(Director::instance().getWinSize().width, m_oWoodenPart->getPositionY());
    CreateInGameMenu();
    AddEffects();
    // Added ahead of the cannon and its base, which therefore cover the bubbles, the falling balls
    // and the cannon's back part.
    for (Node* node :
         std::initializer_list<Node*>{m_oExplosionsNode, m_oBubblesBatch, m_oCannonBackPart, m_oFallingBatch}) {
        addChild(node);
    }

    // Made before the bubbles, because loading a saved game asks the rules whether it can still be
    // played.
    m_oMode = GetMode();
    AddWalls();
    CreateAllBubbles();
    for (Node* node : {m_oLifeBar, m_oScorePanel, m_oCannon, m_oWoodenPart, m_oCannonHole}) {
        addChild(node);
    }
    // The lives and the score are read from m_oMode, so both steps wait until CreateAllBubbles()
    // can no longer replace it.
    AddLifeIcons();
    AddScoreLabel();
    AddComboSign();
    AddTarget(kTargetWidth);
    CreateAfterGameMenu();

    StampAdClock();
    AdmobHelper::getInstance()->hideAd();
    AdmobHelper::getInstance()->loadFullScreenAdPopup();
    // Keys stay off until here, so that none acts on a half-built screen.
    m_bKeysEnabled = true;
    m_fCannonInitialScale = m_oCannon->getScale();
}

void LevelLayer::SetBoardMetrics() {
    constexpr double kFilledShare = 0.4;
    constexpr int kExtraFilledRows = 2;
    SharedMembers& metrics = *SharedMembers::getInstance();
    const bool isSmall = m_bIsArcade || SharedConstants::getInstance()->getScreenSizeType() == 0;
    const GridFormat grid = isSmall ? kSmallGrid : kLargeGrid;
    metrics.SetminimumMovingPixels(grid.dragThreshold);
    metrics.SetTotalColumns(grid.columns);
    metrics.SetTotalRows(grid.rows);

    // 18 rows give 7.2, rounded to 7, and 2 more make 9. A game type other than Plain starts with
    // 10.
    const int filledRows = static_cast<int>(std::lround(grid.rows * kFilledShare)) + kExtraFilledRows;
    metrics.SetInitRows(CurrentGameType() == GameType::Plain ? filledRows : filledRows + 1);

    // The smaller of two limits: what the positioner allows, and what leaves room for the cannon's
    // base. The rows passed must be those of the chosen grid.
    const float ballWidth = std::min(IPositioner::getInstance()->GetBallWidth(nullptr), BallWidthForBase(grid.rows));
    metrics.SetBallWidth(ballWidth);
    // Just over half a ball below the top edge: a screen 1920 high with balls 60 wide gives 1920 -
    // 32 = 1888.
    metrics.SetTopHeight(Director::instance().getWinSize().height - kTopMargin * ballWidth);
    CentreGridInWindow();
}

void LevelLayer::CreateCannon() {
    m_oCannon = Sprite::create(SharedFiles::getInstance()->GetCannonImage());
    m_oCannonBackPart = Sprite::create("cannon_back_part.png");
    IPositioner::getInstance()->PositionLevelsCannonFront(m_oCannon);
    IPositioner::getInstance()->PositionLevelsCannonFront(m_oCannonBackPart);

    const float ballWidth = SharedMembers::getInstance()->GetBallWidth();
    // Taken after the positioner has placed the cannon. The hole is centred here and the base
    // hangs below: balls 40 wide give a hole 44 wide and a base 130 wide, 42 lower.
    const Point pivot = m_oCannon->getPosition();
    m_oCannonHole = CreateFitted("canon_hole.png", kHoleWidth * ballWidth, pivot);
    m_oWoodenPart =
        CreateFitted("wooden_part.png", kWoodenPartWidth * ballWidth, pivot - Point(0, kWoodenPartDrop * ballWidth));
    m_oWoodenPart->setName("cannon_base");
}

void LevelLayer::CreatePanels(float width, float y) {
    // On a screen 1000 wide the life bar runs from 0 to 330 and the score panel from 670 to 900,
    // which leaves the right edge to the menu button.
    m_oLifeBar = CreateHangingPanel("life_bar.png", kLifeBarWidth * width, 0, {0, y});
    m_oScorePanel = CreateHangingPanel("score_panel.png", kScorePanelWidth * width, 1, {kScorePanelRight * width, y});
    m_oLifeBar->setName("life_bar");
    m_oScorePanel->setName("score_panel");
}

void LevelLayer::AddLifeIcons() {
    constexpr float kIconsAcrossBar = 7;
    constexpr float kPitchInIcons = 1.25f;
    // The unscaled size, because the icons are children of the bar and are placed in its own
    // coordinates. A bar 350 wide gives icons 50 wide, centred at 50, 112.5, 175 and so on.
    const Size bar = m_oLifeBar->getContentSize();
    const float width = bar.width / kIconsAcrossBar;
    for (int i = 0; i < BaseBubblesMode::kFullLives; ++i) {
        const Point centre{width * (1 + kPitchInIcons * i), bar.height / 2};
        // The empty icon goes in first so that the full one covers it. Only the full ones are
        // kept, as DrawLife() changes no others.
        m_oLifeBar->addChild(CreateFitted("life_icon_empty.png", width, centre));
        m_oLifeBar->addChild(m_vecLifeSprites.emplace_back(CreateFitted("life_icon_full.png", width, centre)));
        m_vecLifeSprites.back()->setName("life_icon");
    }
    DrawLife(m_oMode->GetMaxLifeLevel(), m_oMode->GetCurrentLifeLevel());
}

void LevelLayer::AddScoreLabel() {
    constexpr float kFontSizeInPanels = 0.75f;
    // The size as drawn, unlike the life bar's: the label is added to the screen and not to the
    // panel.
    const Size panel = m_oScorePanel->getBoundingBox().size;
    m_oScoreLabel = Label::create("", "SF Slapstick Comic.ttf", kFontSizeInPanels * panel.height);
    m_oScoreLabel->setName("score");
    m_oScoreLabel->setColor(SharedConstants::getInstance()->GetScoreColor());
    // Anchored at its right end, so a longer score grows to the left.
    m_oScoreLabel->setAnchorPoint(kScoreAnchor);
    m_oScoreLabel->setPosition(m_oScorePanel->getPosition() - Point(kScoreInset * panel.width, 0));
    addChild(m_oScoreLabel);
    ShowScore(m_oMode->GetScore());
}

void LevelLayer::ShowScore(int score) {
    m_oScoreLabel->setString(std::to_string(score));
    // Measured after the new text is set. In a panel 200 wide the room is 132: a score 176 wide is
    // drawn at 0.75, while a short one stays at 1 and is not blown up.
    const float room = kScoreRoom * m_oScorePanel->getBoundingBox().size.width;
    m_oScoreLabel->setScale(std::min(1.f, ScaleForWidth(*m_oScoreLabel, room)));
}
