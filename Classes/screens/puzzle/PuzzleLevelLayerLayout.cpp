// Where everything on the puzzle screen stands. All of it follows from the window's size and the ball width.

#include <algorithm>

#include "board/IPositioner.h"
#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "services/AdmobHelper.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/StoreKeys.h"
#include "ui/Fitting.h"
#include "ui/SwapButton.h"

using namespace engine;

namespace {

constexpr int kColumns = 11;
constexpr int kRows = 18;
/// In screen heights above the banner, before the board is fitted.
constexpr float kCannonY = 0.14f;

// In ball widths.
constexpr float kCannonHeight = 5.3f;
constexpr float kTargetWidth = 2;
constexpr float kMovesHeight = 0.8f;

// The launcher's picture is drawn for balls this wide, and these are places in it.
constexpr float kLauncherBallWidth = 86;
constexpr Point kLauncherSeat{142, 210};
constexpr Point kLauncherNextBall{234, 88};
constexpr Point kLauncherMoves{76, 75};

/// Of the counters.
constexpr int kPanelZOrder = 2;
constexpr const char* kDigitsImage = "moves_font.png";
constexpr Size kDigitSize{42, 70};

/// The right edge of the score's panel, in screen widths.
constexpr float kScorePanelX = 0.98f;
// The score, in shares of its panel.
constexpr float kScoreHeight = 0.75f;
constexpr float kScoreInset = 0.1f;
constexpr Point kScoreAnchor{1, 0.425f};

/// The width of the out-of-bubbles animation in its own points, and in screen widths.
constexpr float kOutOfBubblesArtWidth = 700;
constexpr float kOutOfBubblesWidth = 0.6f;
/// In screen heights.
constexpr float kOutOfBubblesY = 1 / 1.55f;
/// The share of the screen's width that the goal popup leaves free.
constexpr float kGoalMargin = 0.15f;
/// From the right wall to the centre of a cross-promotion offer, in its own widths.
constexpr float kOfferInset = 0.75f;

float GetBallWidth() {
    return SharedMembers::getInstance()->GetBallWidth();
}

Size GetScreenSize() {
    return Director::instance().getVisibleSize();
}

/// Nothing writes it, so only a damaged or edited save holds another number than 0. Far above any level's score, this
/// leaves the results room for what a level adds.
constexpr int kMostStartingScore = 999'999;

int GetStartingScore() {
    return std::clamp(KeyValueStore::instance().getInt(StoreKeys::kCurrentScore), 0, kMostStartingScore);
}

}  // namespace

void PuzzleLevelLayer::setScene() {
    bombsUsed = 0;
    LevelRecords::TrackStart();

    m_oBackground = CreateCoveringBackground(SharedFiles::getInstance()->GetLevelBackgroundImage());
    MeasureBoard();
    CreateBatches();
    CreateLauncher();

    // From the back to the front.
    addChild(m_oBackground);
    AddEffects();
    CreatePanels(GetScreenSize().width);
    addChild(m_oExplosionsNode);
    addChild(m_oBubblesBatch);
    AddWalls();
    AddUpperBeam();
    AddCannonBalls(m_ptCannonOrigin, OnLauncher(kLauncherNextBall));
    addChild(m_oCannonBackPart);
    m_oAimDotsBatch = AimPreview::create();
    addChild(m_oAimDotsBatch);
    AddShootingBall();
    addChild(m_oFallingBatch);
    addChild(m_oCannon);
    addChild(m_oWoodenPart);
    AddComboSign();
    AddTarget(kTargetWidth);
    CreateInGameMenu();
    CreateAfterGameMenu();
    CreateStaticInstructions();
    AddSwapButton();
    AddMovesLabel();
    AddOutOfBubblesArmature();
    CreateGoalPopup();

    m_oMode = GetMode();
    LoadBalls();
    PaintCannonBalls();
    m_oMode->AfterBubblesLoaded();
    m_oMode->SetScore(GetStartingScore());
    CreateFallingBalls();
    TintAimDots();

    m_bAimHintDone = KeyValueStore::instance().getBool(StoreKeys::kLiveHelp);
    AdmobHelper::getInstance()->loadFullScreenAdPopup();
    OpenGoalPopup();
}

/// Fits the grid above the cannon, which may move for it.
void PuzzleLevelLayer::MeasureBoard() {
    SharedMembers& metrics = *SharedMembers::getInstance();
    metrics.SetTotalColumns(kColumns);
    metrics.SetTotalRows(kRows);

    const Size window = Director::instance().getWinSize();
    m_oCannon = Sprite::create(SharedFiles::getInstance()->GetCannonImage());
    m_oCannon->setPosition({window.width / 2, kCannonY * window.height + AdmobHelper::getBannerHeight()});
    metrics.SetBallWidth(IPositioner::getInstance()->GetBallWidth(m_oCannon));
    CentreGridInWindow();
    metrics.SetTopHeight(GetTopHeightData());

    m_ptCannonOrigin = m_oCannon->getPosition();
    metrics.SetCurrBallPosition(m_ptCannonOrigin);
}

/// The player sees only the launcher. The cannon is there for the rules to turn and to measure by.
void PuzzleLevelLayer::CreateLauncher() {
    FitHeight(*m_oCannon, kCannonHeight * GetBallWidth());
    m_oCannon->setVisible(false);

    m_oCannonBackPart = Sprite::create("cannon_back_part.png");
    m_oCannonBackPart->setPosition(m_ptCannonOrigin);
    FitWidth(*m_oCannonBackPart, m_oCannon->getBoundingBox().size.width);
    m_oCannonBackPart->setVisible(false);

    m_oWoodenPart = Sprite::create("wooden_part.png");
    m_oWoodenPart->setScale(GetBallWidth() / kLauncherBallWidth);
    m_oWoodenPart->setAnchorPoint(kAnchorLowerLeft);
    m_oWoodenPart->setPosition(OnLauncher({}));
}

Point PuzzleLevelLayer::OnLauncher(Point artPoint) const {
    return m_ptCannonOrigin + (artPoint - kLauncherSeat) * (GetBallWidth() / kLauncherBallWidth);
}

/// The score's panel stays hidden, and only gives the score its place and size.
void PuzzleLevelLayer::CreatePanels(float width) {
    m_oScorePanel = Sprite::create("score_panel.png");
    m_oScorePanel->setAnchorPoint({1, 0.5f});
    FitHeight(*m_oScorePanel, GetBallWidth());
    m_oScorePanel->setPosition({kScorePanelX * width, m_ptCannonOrigin.y - GetBallWidth()});
    m_oScorePanel->setVisible(false);
    addChild(m_oScorePanel, kPanelZOrder);

    const Size panel = m_oScorePanel->getBoundingBox().size;
    m_oScoreLabel = CharMapLabel::create(std::to_string(GetStartingScore()), kDigitsImage, kDigitSize);
    m_oScoreLabel->setName("score");
    FitHeight(*m_oScoreLabel, kScoreHeight * panel.height);
    m_oScoreLabel->setAnchorPoint(kScoreAnchor);
    m_oScoreLabel->setPosition(m_oScorePanel->getPosition() - Point(kScoreInset * panel.width, 0));
    addChild(m_oScoreLabel, kPanelZOrder);
}

void PuzzleLevelLayer::AddUpperBeam() {
    m_oUpperBeam = Sprite::create("upper_beam.png");
    m_oUpperBeam->setAnchorPoint({0.5f, 0});
    m_oUpperBeam->setPosition(GetBeamPosition());
    FitWidth(*m_oUpperBeam, GetScreenSize().width);
    addChild(m_oUpperBeam);
}

void PuzzleLevelLayer::AddShootingBall() {
    m_oShootingBall =
        make<Ball>(m_oWorld, m_ptCannonOrigin.x, m_ptCannonOrigin.y, GetBallWidth(), GetBallWidth(), BallColor::None);
    m_oShootingBallBatch = BubblesNode::create();
    m_oShootingBallBatch->addBubble(m_oShootingBall);
    addChild(m_oShootingBallBatch);
}

void PuzzleLevelLayer::AddSwapButton() {
    MenuItem* swap = CreateSwapButton(m_oWoodenPart->getBoundingBox().size.height, [this] { DoSwap(); });
    swap->setPosition(m_ptCannonOrigin - Point(0, GetBallWidth()));

    m_oSwapMenu = Menu::create({swap});
    m_oSwapMenu->setPosition({});
    addChild(m_oSwapMenu);
}

void PuzzleLevelLayer::AddMovesLabel() {
    m_oMovesLabel = CharMapLabel::create(std::to_string(m_oLevel->GetMaxMoves()), kDigitsImage, kDigitSize);
    m_oMovesLabel->setName("moves");
    FitHeight(*m_oMovesLabel, kMovesHeight * GetBallWidth());
    m_oMovesLabel->setPosition(OnLauncher(kLauncherMoves));
    addChild(m_oMovesLabel, kPanelZOrder);
}

void PuzzleLevelLayer::AddOutOfBubblesArmature() {
    m_oOutOfBubblesArmature = Armature::create("tolbrin_outofbubbles");
    m_oOutOfBubblesArmature->setPosition({GetScreenSize().width / 2, kOutOfBubblesY * GetScreenSize().height});
    m_oOutOfBubblesArmature->setMovementCallback(
        [this](Armature*, MovementEventType type, const std::string&) { hideArmatureCallbackListener(type); });
    ResetOutOfBubblesArmature();
    addChild(m_oOutOfBubblesArmature, BasePopUp::kZOrder);
}

void PuzzleLevelLayer::ResetOutOfBubblesArmature() {
    m_oOutOfBubblesArmature->stopAllActions();
    m_oOutOfBubblesArmature->pauseAtFrame(0);
    m_oOutOfBubblesArmature->setVisible(false);
    m_oOutOfBubblesArmature->setScale(kOutOfBubblesWidth * GetScreenSize().width / kOutOfBubblesArtWidth);
}

void PuzzleLevelLayer::CreateGoalPopup() {
    m_oGoalPopup = BasePopUp::CreateCentral(this, "korvath_goal_1.json", "", {}, nullptr, /*attachToParent=*/false,
                                            /*destroyOnClose=*/false, /*animateCloseButton=*/false);
    m_oGoalPopup->ResizeThePopupDueToLackOfSpace(kGoalMargin * GetScreenSize().width, 0);
    addChild(m_oGoalPopup, BasePopUp::kZOrder);
}

void PuzzleLevelLayer::updateCP() {
    const auto place = [this](Size offer) {
        return Point(m_oRightWall->getPositionX() - kOfferInset * offer.width, m_ptCannonOrigin.y + offer.height);
    };
    OfferCrossPromotion({.place = place, .mayOpen = [this] { return m_oMenu->IsHidden(); }}, 0);
}
