/*
 * Carries the part of a turn that does not depend on the mode: guarding delayed callbacks,
 * limiting the aim, accepting a shot and refilling the cannon from the waiting ball. One flag,
 * m_bIfTouched, runs through it. AcceptShot and SwapCannonBalls raise it, and OnCurrent1BallEnds
 * lowers it when the reload or swap has run its time, unless the game is closed. The board's
 * colour counts decide which colours the cannon may hold. Questions about the grid are passed on
 * to GridSearch and SpreadingGroups, over either the whole grid or the rows that may match.
 */
#include "rules/BubblesMode.h"

#include <algorithm>
#include <cmath>

#include "board/BoardProtocol.h"
#include "engine/action/Actions.h"
#include "engine/render/MotionStreak.h"
#include "rules/BallEffects.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"

using namespace engine;

std::function<void()> BubblesMode::Guarded(std::function<void()> callback) {
    // The lambda holds a weak pointer, so a pending action does not keep the rules alive. Because
    // that pointer is checked first, callbacks may capture a bare this. An empty callback is
    // accepted and does nothing, so optional steps can be passed straight in.
    return [watched = WeakPtr<BubblesMode>(this), callback = std::move(callback)] {
        // Held for the length of the call, in which the screen may let go of the rules.
        const RefPtr<BubblesMode> rules = watched.get();
        if (rules && callback) callback();
    };
}

ActionPtr BubblesMode::Call(std::function<void()> callback) {
    return call(Guarded(std::move(callback)));
}

// The grid

void BubblesMode::AfterBubblesLoaded() {
    m_oSpreadingGroups.Form(MatchGrid(), m_oBoard.GetAllSpreading());
}

void BubblesMode::SpreadSeeds() {
    m_oSpreadingGroups.Spread(MatchGrid(), m_oBoard.GetAllSpreading());
}

bool BubblesMode::CanSpread(int type, int row, int column) const {
    return SpreadingGroups::CanSpread(MatchGrid(), type, {row, column});
}

std::vector<Cell> BubblesMode::GetCloseBubblesIndices(int row, int column, int radius) {
    return GridSearch::GetCloseBubblesIndices({row, column}, radius);
}

int BubblesMode::RemainingColors() const {
    const auto isOnBoard = [this](BallColor color) { return m_oBoard.GetTotalBubbles(color) > 0; };
    return static_cast<int>(std::ranges::count_if(kPlayableColors, isOnBoard));
}

FieldDepth BubblesMode::MeasureField() const {
    return {WholeGrid().Depth(IsPlayable), WholeGrid().Depth([](BallColor) { return true; })};
}

void BubblesMode::OnMoveDownApear(int row) {
    constexpr float kGrowSeconds = 0.2f;
    for (Ball* ball : m_oBoard.GetBubbles().at(row)) {
        BallEffects::GrowIn(*ball, kGrowSeconds);
    }
}

float BubblesMode::RowMoveSeconds() {
    constexpr float kBigBallWidth = 76;
    constexpr float kBigBallSeconds = 0.23f;
    constexpr float kSmallBallSeconds = 0.26f;
    // The comparison is strict: at a width of exactly 76 the slower 0.26 seconds still applies.
    return SharedMembers::getInstance()->GetBallWidth() > kBigBallWidth ? kBigBallSeconds : kSmallBallSeconds;
}

// The cannon

void BubblesMode::OnFingerDown() {
    const SharedMembers& shared = *SharedMembers::getInstance();
    SetCannonRotationPrivate(shared.GetTouchX(), shared.GetTouchY());
}

double BubblesMode::LimitTilt(double leftwards) {
    constexpr double kLimit = kMostTilt;
    // Past straight down, going round by the right, lies the left side again.
    return leftwards < -180 ? kLimit : std::clamp(leftwards, -kLimit, kLimit);
}

void BubblesMode::AimAboveDeadZone(float balls) {
    const SharedMembers& shared = *SharedMembers::getInstance();
    // With balls 80 wide and a zone of 1.5 balls, the touch has to be at least 120 above the
    // cannon's position. Below that the cannon keeps its last angle and only the target is hidden.
    const bool aims = shared.GetTouchY() >= m_oScreen.GetCannon()->getPositionY() + balls * shared.GetBallWidth();
    m_oScreen.SetTargetVisibility(aims);
    if (aims) SetCannonRotationPrivate(shared.GetTouchX(), shared.GetTouchY());
}

bool BubblesMode::AcceptShot() {
    if (IsCannonBusy()) {
        m_oScreen.SetTargetVisibility(false);
        return false;
    }
    // The screen is told before the flag goes up, so GetIfTouched still answers false inside
    // BallFired.
    m_oScreen.BallFired();
    m_bIfTouched = true;
    return true;
}

void BubblesMode::CancelShot() {
    m_bIfTouched = false;
    m_oScreen.SetTargetVisibility(false);
}

void BubblesMode::RunCannonParticlesAnimation(const std::string& file) {
    const Node& cannon = *m_oScreen.GetCannon();
    const float angle = toRadians(cannon.getRotation());
    const float height = cannon.getBoundingBox().size.height;
    // Rotation counts from straight up, hence sine for x and cosine for y. At 0 degrees the effect
    // starts a third of the height above the cannon's position, at 90 degrees half the height to
    // its right.
    const Point mouth = cannon.getPosition() + Point(std::sin(angle) * height / 2, std::cos(angle) * height / 3);
    if (Node* effect = m_oScreen.RunParticles(file, mouth, 0)) effect->setRotation(cannon.getRotation());
}

void BubblesMode::ReleaseFromCannon(Ball& ball) {
    PlayEffect(SharedFiles::getInstance()->GetShootingSound());
    ball.GetSprite()->setVisible(false);
    ball.GetSprite()->stopAllActions();
    // Or the first shot's trail would start in the corner of the screen.
    ResetMotionStreak();
}

void BubblesMode::RecolorIfGone(Ball& ball) {
    // Only the main colour is replaced; the secondary colour and the UID stay as they were.
    if (m_oBoard.GetTotalBubbles(ball.GetColor()) > 0) return;
    ball.SetColor(m_oBoard.GetNewColor());
    ball.updateSprite();
}

void BubblesMode::LoadCannon(Point seat) {
    constexpr float kSlideSeconds = 0.2f;
    constexpr float kPauseSeconds = 0.1f;
    Ball& current = *m_oScreen.GetMyBall();
    Ball& next = *m_oScreen.GetNextBall();
    // This has to precede the copy, so that the ball going into the cannon already has a colour
    // that is still in play.
    RecolorIfGone(next);
    current.copyVisualFrom(&next, true);
    m_oBoard.movedBubbles(&current);
    // The current ball's sprite jumps to where the next ball stands and slides from there, which
    // looks as if the next ball itself moved up. The last step is the one that frees the cannon,
    // so stopping this sprite's actions early would leave it busy.
    current.GetSprite()->runAction(
        sequence({place(next.GetSprite()->getPosition()), moveTo(BallEffects::ForBallWidth(kSlideSeconds), seat),
                  delay(kPauseSeconds), Call([this] { OnCurrentBallEnds(); })}));
}

void BubblesMode::SetNextBall() {
    RenewNextBall(m_oBoard.GetNewColor());
    BallEffects::GrowIn(*m_oScreen.GetNextBall(), kNextBallGrowSeconds);
}

void BubblesMode::RenewNextBall(BallColor color) {
    Ball& next = *m_oScreen.GetNextBall();
    next.SetColor(color);
    // The same ball object serves turn after turn, so the second colour of the bubble before must
    // not carry over.
    next.SetSecondaryColor(BallColor::None);
    next.SetUID(Ball::GenerateUID());
    next.updateSprite();
}

void BubblesMode::OnCurrentBallEnds() {
    OnCurrent1BallEnds();
}

void BubblesMode::OnCurrent1BallEnds() {
    if (!m_bIfClose) m_bIfTouched = false;
}

bool BubblesMode::SwapCannonBalls() {
    constexpr float kShrunkScale = 0.7f;
    constexpr float kSeconds = 0.1f;
    Ball& current = *m_oScreen.GetMyBall();
    Ball& next = *m_oScreen.GetNextBall();
    // Only the main colours are compared, so two balls that differ in their secondary colour alone
    // are not exchanged.
    if (m_bIfTouched || current.GetColor() == next.GetColor()) return false;

    m_bIfTouched = true;
    // Both colours are saved before the copy below overwrites them. With red in the cannon and
    // blue waiting, the waiting ball turns red and the cannon then takes the saved blue.
    const BallColor color = next.GetColor();
    const BallColor secondaryColor = next.GetSecondaryColor();
    next.copyVisualFrom(&current, true);
    current.SetColor(color);
    current.SetSecondaryColor(secondaryColor);
    current.updateSprite();

    next.runScaleAnimation(kShrunkScale, kSeconds);
    current.runScaleAnimation(kShrunkScale, kSeconds);
    current.GetSprite()->runAction(sequence({delay(kSeconds), Call([this] { OnCurrent1BallEnds(); })}));
    return true;
}

void BubblesMode::ResetMotionStreak() {
    MotionStreak& streak = *m_oScreen.GetMotionStreak();
    // Ends the previous shot's follow action, which would otherwise go on moving the trail after
    // it is put back at the cannon.
    streak.stopAllActions();
    streak.reset();
    streak.setPosition(m_oScreen.GetMyBall()->GetSprite()->getPosition());
}
