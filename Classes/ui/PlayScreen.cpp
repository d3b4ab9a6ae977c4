/*
 * Supplies the shared parts of a play screen: layout steps, the balls of grid and cannon, effects,
 * and answers to the in-game menu. init() prepares the physics world and input before the screen
 * builds its content, since the balls are made with that world. The layout steps fill members that
 * later calls use without a null check, so a screen has to run the steps it relies on first. Login
 * and logout answers look the screen up again when they arrive, while the cross-promotion request
 * keeps a weak pointer and two flags.
 */
#include "ui/PlayScreen.h"

#include <fmt/format.h>

#include <typeindex>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "services/BubblesClient.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "ui/Fitting.h"
#include "ui/LoginButtons.h"

using namespace engine;

namespace {

constexpr float kStreakFadeSeconds = 0.2f;
constexpr float kStreakMinSegment = 3;
constexpr Rgba kWallColor = withOpacity(kBlack, 40);
// In ball widths.
constexpr float kNextBallWidth = 0.7f;
constexpr float kSightWidth = 2;
/// In screen widths.
constexpr float kInstructionsWidth = 0.8f;

float GetBallWidth() {
    return SharedMembers::getInstance()->GetBallWidth();
}

/// Answers of the social network find their screen this way, since the player may have left meanwhile. Null unless
/// the running screen is of the kind that asked.
PlayScreen* GetRunningPlayScreen(std::type_index kind) {
    // typeid of the dereferenced pointer gives the screen's actual class, so an answer to a
    // request from one kind of play screen is dropped if another kind is running by then.
    PlayScreen* screen = Director::instance().getRunningScreen<PlayScreen>();
    return screen && kind == typeid(*screen) ? screen : nullptr;
}

}  // namespace

bool PlayScreen::init() {
    // The world has to exist before the timer steps it and before buildOnce(), because the balls
    // of the layout receive it as they are made.
    m_oWorld = make<PhysicsWorld>();
    schedule("physics", {.interval = PhysicsWorld::kTickInterval}, [this](float) { m_oWorld->Step(); });
    setTouchEnabled(true);
    setKeypadEnabled(true);
    buildOnce();
    return true;
}

Node* PlayScreen::RunParticles(const std::string& file, Point position, int z) {
    return m_oParticles->RunCannonEffect(file, position, z);
}

Node* PlayScreen::RunExplosionParticles(const std::string& file, Point position, int /*z*/, Rgb tint) {
    return m_oParticles->RunBurst(file, position, tint);
}

void PlayScreen::getEyesightPicutre(BallColor color) {
    m_oTarget->setSpriteFrame(
        SpriteFrameCache::instance().getSpriteFrame(fmt::format("eyesight_{}.png", ToCode(color))));
    // The width is set again after each change of frame, so the target stays two ball widths wide
    // whatever the size of the new picture.
    FitWidth(*m_oTarget, kSightWidth * GetBallWidth());
}

void PlayScreen::onTouchCancelled(Point /*location*/) {
    m_oDrag.End();
    SetTargetVisibility(false);
}

void PlayScreen::connectFcebookButtonClicked() {
    setKeypadEnabled(false);
    // The answer may come when this screen is gone, so the callback captures its type and no
    // pointer to it.
    BubblesClient::getInstance()->fbLoginWrapper(
        kInGameLoginPermissions, [kind = std::type_index(typeid(*this))](fbEErrorCode result) {
            PlayScreen* screen = GetRunningPlayScreen(kind);
            if (!screen) return;
            // The items are enabled again after a failed login too, so that the player can retry.
            // Only the logged-in look depends on the result.
            screen->m_oMenu->SetItemsEnabled(true);
            // An open popup has the keys, and gives them back when it closes.
            screen->setKeypadEnabled(!screen->m_oAfterGamePopup->IsOpen() || screen->m_oAfterGamePopup->IsClosing());
            if (result != fbEErrorCode::Failure) screen->m_oMenu->ShowLoggedIn(true);
        });
}

void PlayScreen::disconnectFcebookButtonClicked() {
    BubblesClient::getInstance()->fbLogout([kind = std::type_index(typeid(*this))](fbEErrorCode result) {
        PlayScreen* screen = GetRunningPlayScreen(kind);
        if (screen && result != fbEErrorCode::Failure) screen->m_oMenu->ShowLoggedIn(false);
    });
}

void PlayScreen::OfferCrossPromotion(const CrossPromotionButton::Options& options, int zOrder) {
    // One flag stops calls after a button has been shown, the other stops calls while a request is
    // under way.
    if (m_bCrossPromotionShown || m_bCrossPromotionAsked) return;
    m_bCrossPromotionAsked = true;
    const WeakPtr<PlayScreen> self = this;
    const auto made = [self, zOrder](CrossPromotionButton* button) {
        PlayScreen* screen = self.get();
        screen->m_bCrossPromotionAsked = false;
        // Without a button the shown flag stays false and the asked flag is already cleared, so a
        // later call can ask again.
        if (!button) return;
        screen->m_oCrossPromotionMenu = button;
        screen->addChild(button, zOrder);
        screen->m_bCrossPromotionShown = true;
        screen->unschedule(kCrossPromotionTimer);
    };
    CrossPromotionButton::FetchIfOffered(options, made, [self] { return self.get() != nullptr; });
}

void PlayScreen::closeCPClicked() {
    if (m_oCrossPromotionMenu) m_oCrossPromotionMenu->Close();
}

void PlayScreen::CreateBatches() {
    m_oBubblesBatch = BubblesNode::create();
    m_oFallingBatch = BubblesNode::create();
    m_oExplosionsNode = SpriteBatchNode::create(SharedFiles::getInstance()->GetBlastsImage());
}

void PlayScreen::AddEffects() {
    m_oMotionStreak =
        MotionStreak::create(kStreakFadeSeconds, kStreakMinSegment, GetBallWidth() / 2, kWhite, "texture.png");
    addChild(m_oMotionStreak);
    // The pools add their batches to this screen as they are constructed, so making them after the
    // streak puts them later among its children.
    m_oParticles = std::make_unique<ParticlePools>(*this);
}

void PlayScreen::AddWalls() {
    const SharedMembers& metrics = *SharedMembers::getInstance();
    const Size window = Director::instance().getWinSize();
    // StartX and EndX are moved outwards by half a ball to get the edges of the field. With StartX
    // 60, EndX 260, balls 40 wide and a window of 320, the walls cover 0 to 40 and 280 to 320.
    const float left = metrics.GetStartX() - GetBallWidth() / 2;
    const float right = metrics.GetEndX() + GetBallWidth() / 2;
    m_oLeftWall = ColorLayer::create(kWallColor, {left, window.height});
    m_oRightWall = ColorLayer::create(kWallColor, {window.width - right, window.height});
    m_oRightWall->setPositionX(right);
    addChild(m_oLeftWall);
    addChild(m_oRightWall);
}

void PlayScreen::AddComboSign() {
    m_oComboSprite = ComboSign::create();
    addChild(m_oComboSprite);
}

void PlayScreen::AddTarget(float width) {
    m_oTarget = Sprite::create(SharedFiles::getInstance()->GetTargetImage());
    FitWidth(*m_oTarget, width * GetBallWidth());
    m_oTarget->setVisible(false);
    addChild(m_oTarget, kCannonBallsZOrder);
}

BubblesNode* PlayScreen::AddCannonBalls(Point seat, Point nextSeat) {
    const auto makeBall = [this](Point centre, float width, BallColor color) {
        return make<Ball>(m_oWorld, centre.x, centre.y, width, width, color);
    };
    // The player's ball and the boost ball share one seat and size. The next ball is smaller, at
    // 0.7 of a ball width.
    m_oMyBall = makeBall(seat, GetBallWidth(), BallColor::None);
    m_oBoostBall = makeBall(seat, GetBallWidth(), BallColor::Boost);
    m_oNextBall = makeBall(nextSeat, kNextBallWidth * GetBallWidth(), BallColor::None);

    BubblesNode* batch = BubblesNode::create();
    for (Ball* ball : {m_oNextBall, m_oMyBall, m_oBoostBall}) {
        batch->addBubble(ball);
    }
    addChild(batch, kCannonBallsZOrder);
    return batch;
}

void PlayScreen::CreateFallingBalls() {
    // The batch is emptied before a new pool is built on it, so balls of an earlier pool do not
    // stay in the drawing.
    m_oFallingBatch->RemoveAllBubbles();
    m_oFallingBalls = std::make_unique<FallingBallPool>(m_oWorld, m_oFallingBatch);
}

Sprite* PlayScreen::CreateInstructionsPanel() {
    Sprite* panel = Sprite::create("info_screen.png");
    FitWidth(*panel, kInstructionsWidth * Director::instance().getVisibleSize().width);
    return panel;
}

void PlayScreen::addBallChild(Ball* ball, bool falling) {
    (falling ? m_oFallingBatch : m_oBubblesBatch)->addBubble(ball);
}

BallRow& PlayScreen::AppendRow() {
    // The size is read before the row is added, so it serves as the new row's index: 0 for the
    // first row, 1 for the second.
    BallRow& row = m_oBubbles.emplace_back(MakeEmptyRow(m_oWorld, static_cast<int>(m_oBubbles.size())));
    for (Ball* ball : row) {
        ball->SetBoard(&GetBoard());
        addBallChild(ball, false);
    }
    return row;
}

void PlayScreen::PaintBall(Ball& ball, BallColor color) {
    ball.SetColor(color);
    ball.updateSprite();
}

BallColor PlayScreen::GetAimColor() const {
    // While the player's ball is hidden, the next ball gives the colour for aiming.
    return (m_oMyBall->GetSprite()->isVisible() ? m_oMyBall : m_oNextBall)->GetColor();
}

void PlayScreen::SetTouchPoint(Point point) {
    // The point goes into the shared singleton, so it outlives the touch and stays until the next
    // call overwrites it.
    SharedMembers::getInstance()->SetTouchX(point.x);
    SharedMembers::getInstance()->SetTouchY(point.y);
}
