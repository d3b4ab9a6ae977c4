/*
 * Shows the rules of the game as pages laid side by side on one node, which slides so that one
 * page fills the screen. The first page has two moving lessons, and the others have text. A drag
 * moves the node with the finger, and lifting it or pressing a direction key leads to TurnPage(),
 * which changes the current page, its dot and the node's place. Turning past either end, like the
 * back key, goes to the welcome screen.
 */
#include "screens/shell/InstractionsLayer.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "screens/shell/ScreenParts.h"
#include "screens/shell/WelcomeScreen.h"
#include "services/Analytics.h"
#include "shared/SharedConstants.h"
#include "shared/SharedFiles.h"
#include "ui/SceneChanges.h"
#include "ui/SelectionMarker.h"

using namespace engine;

namespace {

// As shares of the screen's width.
constexpr float kTextTopMargin = 0.19f;
constexpr float kCaptionSize = 0.116f;
/// What the title and the upper caption need above that caption's foot.
constexpr float kHeadroom = 0.2f;
/// As a share of the screen's height.
constexpr float kTextSize = 0.03f;

// In ball widths.
constexpr float kAimCaptionY = 18;
constexpr float kAimHandY = 15;
constexpr float kAimHandWidth = 6.75f;
constexpr float kAimHandStartFromMiddle = -3;
constexpr float kAimHandLeftmost = 3;
constexpr float kAimHandRightmost = 6;
constexpr float kShootCaptionY = 10;
constexpr float kShootHandWidth = 4;
constexpr float kSightWidth = 3;
constexpr float kDotWidth = 0.8f;
constexpr float kDotPitch = 1.01f;

// The shooting lesson, in ball widths from the middle of the screen's lower edge.
constexpr Point kTarget{-2.5f, 7.5f};
constexpr Point kHandDown{-3, 5};
constexpr Point kHandLifted{-1.5f, 4};
constexpr Point kMuzzle{-0.5f, 1};

// The ball's round, like the hand's, takes 2.2 seconds, so the two keep in step.
constexpr float kHandMoveSeconds = 1;
// The ball waits 0.8 seconds and fades in for 0.2, so it leaves just as the hand ends its
// one-second lift. It lands at 1.5, is gone at 1.7 and is back at the muzzle at 2.2.
constexpr float kHandRestSeconds = 1;
constexpr float kHandReturnSeconds = 0.2f;
constexpr float kBallWaitSeconds = 0.8f;
constexpr float kBallFadeSeconds = 0.2f;
constexpr float kBallFlightSeconds = 0.5f;

/// How much narrower than a cell the demonstration ball is, in points.
constexpr float kBallInset = 4;

constexpr const char* kDotImage = "life_icon_full.png";
constexpr std::uint8_t kDimDotOpacity = 140;
constexpr float kDotSeconds = 0.5f;
constexpr float kPageTurnSeconds = 0.2f;

float GetPageWidth() {
    return Director::instance().getVisibleSize().width;
}

}  // namespace

bool InstractionsLayer::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    AddVeiledBackground(*this);
    AddTitle(*this, "instruction_title.png");

    m_pPagesNode = Node::create();
    m_pPagesNode->setName("pages");
    FillInstractions();
    CreateInstructionsView();
    addChild(m_pPagesNode);
    // The dots belong to the layer, not to the pages' node, so they stay in place while the pages
    // slide.
    AddPageDots();

    Analytics::getInstance()->trackScreen("InstractionScreen");
    return true;
}

void InstractionsLayer::FillInstractions() {
    // The place in this list is the page number, and CreateInstructionsView() reads it from 1 on.
    // The first entry only holds the place of page 0, which has the lessons instead.
    m_pPageTexts = {
        "",
        "Make a sequence of 3 bubbles or\nmore to pop them.\nPopping more than 3 bubbles\nwill give you bonus points.\n"
        "You get most points for making\nbubbles fall from the screen.",
        "If you won't pop bubbles in a\nturn, you lose one life.\nIf you run out of\nlives a new row\n"
        "of bubbles will drop down.",
        "Your goal is to clear the whole\nscreen from bubbles,\nand get the highest score.\nWhen you manage to clear\n"
        "one color from the screen,\nit will stop appearing.\nClearing the screen will\ndouble your score.",
        "As you clear colors from the screen,\nthe game will become harder -\nmore rows will drop down in\n"
        "a single time, and you will\nget fewer lives.",
    };
}

void InstractionsLayer::CreateInstructionsView() {
    const Size screen = Director::instance().getVisibleSize();
    for (int page = 1; page < kPageCount; ++page) {
        const Point corner(page * screen.width, screen.height - kTextTopMargin * screen.width);
        // On a screen 400 wide, page 2 starts at x = 800, and comes into view when the pages' node
        // stands at -800.
        m_pPageNodes[page] = AddAt(*m_pPagesNode, Node::create(), kAnchorLeft, corner);
        Label* text = CreateText(m_pPageTexts[page], kScriptFont, kTextSize * GetSizingHeight(), kWhite);
        AddAt(*m_pPageNodes[page], text, kAnchorTop, {screen.width / 2, 0});
    }

    // A squat screen is not as many balls high as the first page.
    const float unit = std::min(GetLayoutUnit(), (screen.height - kHeadroom * screen.width) / kAimCaptionY);
    // With a screen 400 wide and 500 high the unit is at most (500 - 80) / 18, about 23.3. Both
    // lessons take the same unit, so they shrink together.
    AddAimingLesson(unit);
    AddShootingLesson(unit);
}

void InstractionsLayer::AddCaption(const char* text, float y) {
    const Rgb color = SharedConstants::getInstance()->GetComboColor();
    AddAt(*m_pPagesNode, CreateText(text, kScriptFont, kCaptionSize * GetPlayWidth(), color), kAnchorBottom,
          {GetPlayX(0.5f), y});
}

void InstractionsLayer::AddAimingLesson(float unit) {
    AddCaption("1. Drag to Aim", kAimCaptionY * unit);

    const float y = kAimHandY * unit;
    const Point start(GetPlayX(0.5f) + kAimHandStartFromMiddle * unit, y);
    const Point rightmost(GetPlayX(0) + kAimHandRightmost * unit, y);
    const Point leftmost(GetPlayX(0) + kAimHandLeftmost * unit, y);
    Sprite* hand = AddAt(*m_pPagesNode, CreatePicture("info_1.png", kAimHandWidth * unit), kAnchorLeft, start);
    hand->runAction(repeatForever(sequence({moveTo(kHandMoveSeconds, rightmost), moveTo(kHandMoveSeconds, leftmost)})));
}

void InstractionsLayer::AddShootingLesson(float unit) {
    AddCaption("2. Lift to Shoot", kShootCaptionY * unit);

    // With a unit of 20, kTarget comes out 50 left of the middle and 150 above the lower edge.
    const auto at = [unit](Point place) { return Point(GetPlayX(0.5f), 0) + place * unit; };

    AddAt(*m_pPagesNode, CreatePicture(SharedFiles::getInstance()->GetTargetImage(), kSightWidth * unit), kAnchorCentre,
          at(kTarget));
    Sprite* hand =
        AddAt(*m_pPagesNode, CreatePicture("info_2.png", kShootHandWidth * unit), kAnchorLeft, at(kHandDown));
    hand->runAction(repeatForever(sequence({moveTo(kHandMoveSeconds, at(kHandLifted)), delay(kHandRestSeconds),
                                            moveTo(kHandReturnSeconds, at(kHandDown))})));

    const float width = unit - kBallInset;
    const float startX = (GetPlayWidth() - kBallInset) / 2 - unit;
    m_pDemoBall = make<Ball>(nullptr, startX, unit, width, width, BallColor::None);
    m_pDemoBall->SetColor(BallColor::Red);
    m_pDemoBall->updateSprite();
    Sprite* ball = m_pDemoBall->GetSprite();
    ball->setOpacity(kTransparent);
    // The way back to the muzzle runs after the fade out, so it is not seen. The first round
    // starts from startX, the later ones from kMuzzle.
    ball->runAction(repeatForever(
        sequence({delay(kBallWaitSeconds), fadeIn(kBallFadeSeconds), moveTo(kBallFlightSeconds, at(kTarget)),
                  fadeOut(kBallFadeSeconds), moveTo(kBallFlightSeconds, at(kMuzzle))})));
    m_pPagesNode->addChild(ball);
}

void InstractionsLayer::AddPageDots() {
    const float unit = GetLayoutUnit();
    const float firstX = GetPlayX(0.5f) - (kPageCount - 1 + kDotWidth) * unit / 2;
    for (int page = 0; page < kPageCount; ++page) {
        const Point position(firstX + page * kDotPitch * unit, unit);
        Sprite* dimDot = AddAt(*this, CreatePicture(kDotImage, kDotWidth * unit), kAnchorCentre, position);
        dimDot->setOpacity(kDimDotOpacity);
        // The dim and the bright dot share one image, so the scale that fits the one fits the
        // other. The bright ones start at 0, and the current page's alone is grown.
        m_fDotScale = dimDot->getScale();

        m_pPageDots[page] = AddAt(*this, Sprite::create(kDotImage), kAnchorCentre, position);
        m_pPageDots[page]->setName("dot_" + std::to_string(page));
        m_pPageDots[page]->setScale(0);
    }
    m_pPageDots[m_nCurrentPage]->runAction(scaleTo(kDotSeconds, m_fDotScale));
}

TouchClaim InstractionsLayer::onTouchBegan(Point location) {
    m_fSwipeStartX = m_fSwipeLatestX = location.x;
    return TouchClaim::Swallow;
}

void InstractionsLayer::onTouchMoved(Point location) {
    // Keeps the x before the latest one, because onTouchEnded() needs it to tell which way the
    // finger was last going.
    m_fSwipePreviousX = std::exchange(m_fSwipeLatestX, location.x);
    m_pPagesNode->stopAllActions();
    // A drag from 300 to 250 on page 1 of a screen 400 wide puts the node at -50 - 400 = -450.
    m_pPagesNode->setPositionX(location.x - m_fSwipeStartX - m_nCurrentPage * GetPageWidth());
}

void InstractionsLayer::onTouchEnded(Point location) {
    // The last movement decides, not the whole swipe. After moves to 200 and 180, a lift at 180 is
    // left of 200 and turns forward; after moves to 180 and 190, a lift at 190 turns back.
    TurnPage(location.x < m_fSwipePreviousX ? 1 : -1);
}

void InstractionsLayer::onTouchCancelled(Point /*location*/) {
    // A cancelled touch turns no page; the node returns from where the drag left it.
    SlideToCurrentPage();
}

void InstractionsLayer::onKeyPressed(KeyCode key) {
    if (SelectionMarker::IsNeeded()) HandleDirectionKey(key);
}

void InstractionsLayer::HandleDirectionKey(KeyCode key) {
    const auto direction = SelectionMarker::DirectionOf(key);
    if (direction == SelectionMarker::Direction::Right) TurnPage(1);
    if (direction == SelectionMarker::Direction::Left) TurnPage(-1);
}

void InstractionsLayer::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) SlideToScene(Edge::Right, WelcomeScreen::createScene());
}

void InstractionsLayer::TurnPage(int step) {
    m_pPageDots[m_nCurrentPage]->runAction(scaleTo(kDotSeconds, 0));
    const int page = m_nCurrentPage + step;
    // The current page is set only after this check, so a step past either end never becomes an
    // index for the dots.
    if (page < 0 || page >= kPageCount) {
        SlideToScene(page < 0 ? Edge::Left : Edge::Right, WelcomeScreen::createScene());
        return;
    }
    m_nCurrentPage = page;
    m_pPageDots[page]->runAction(scaleTo(kDotSeconds, m_fDotScale));
    SlideToCurrentPage();
}

void InstractionsLayer::SlideToCurrentPage() {
    // Moves add up, so one that is still under way would carry the pages past their place.
    m_pPagesNode->stopAllActions();
    // The target counts from page 0 and not from where the node is, so a page let go halfway
    // through a drag still ends in its place.
    m_pPagesNode->runAction(moveTo(kPageTurnSeconds, {-m_nCurrentPage * GetPageWidth(), m_pPagesNode->getPositionY()}));
}
