// The cannon and the shot. The burst, the end of a turn and the win bonus have files of their own.

#include "rules/PuzzleBubblesMode.h"

#include <cmath>
#include <numbers>

#include "board/BubblesNode.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/render/MotionStreak.h"
#include "levels/LevelInitializer.h"
#include "rules/BallEffects.h"
#include "shared/SharedMembers.h"

using namespace engine;

// The delegate is both the screen and the board of the base class, which is why it is passed
// twice. It and the level are dereferenced here, so neither may be null.
PuzzleBubblesMode::PuzzleBubblesMode(PuzzleBubblesModeProtocol* delegate, LevelInitializer* level, BoostMap boosts)
    : BubblesMode(*delegate, *delegate),
      m_oDelegate(delegate),
      m_oLevel(level),
      m_mapBoosts(std::move(boosts)),
      m_nCurrentMoves(level->GetMaxMoves()) {}

int PuzzleBubblesMode::RowsInPlay() const {
    return SharedMembers::getInstance()->GetRows();
}

int PuzzleBubblesMode::PopScore() const {
    return m_oLevel->GetScorePerPop();
}

int PuzzleBubblesMode::FallScore() const {
    return m_oLevel->GetScorePerFall();
}

void PuzzleBubblesMode::AddScore(int points) {
    m_nScore = addWithinInt(m_nScore, points);
    m_oDelegate->ScoreAdded(points, m_nScore);
}

void PuzzleBubblesMode::SetCurrentMoves(int moves) {
    m_nCurrentMoves = moves;
    m_oDelegate->MovesChanged(moves);
}

// Loading the cannon

void PuzzleBubblesMode::NewTurn() {
    // When the screen refuses another ball, the waiting ball is not renewed and nothing here frees
    // the cannon, so it stays busy after the last shot.
    if (!SetCurrentBall()) return;
    m_oDelegate->GetMyBall()->GetSprite()->setVisible(true);
    SetNextBall();
}

bool PuzzleBubblesMode::SetCurrentBall() {
    if (HasBoostArmed()) {
        // The boost was this turn's shot, so both balls stay where they are.
        OnCurrentBallEnds();
        m_oDelegate->GetBoostBall()->GetSprite()->runAction(hide());
        // LoadCannon, which checks the next ball, is skipped on this path. The boost may have
        // cleared the last bubbles of either colour, so both balls are checked here.
        RecolorIfGone(*m_oDelegate->GetMyBall());
        RecolorIfGone(*m_oDelegate->GetNextBall());
        return true;
    }
    if (!m_oDelegate->SetCurrentBallCalled()) return false;
    LoadCannon(SharedMembers::getInstance()->GetCurrBallPosition());
    return true;
}

void PuzzleBubblesMode::SetNextBall() {
    if (!HasBoostArmed()) {
        m_oDelegate->GetNextBall()->GetSprite()->setVisible(true);
        BubblesMode::SetNextBall();
    }
    // Cleared last, since SetCurrentBall and the test above both need to know whether this turn's
    // shot was a boost. For the same reason NewTurn has to call SetCurrentBall before SetNextBall.
    m_eCurrentBoost = BoostTypes::None;
}

bool PuzzleBubblesMode::swap() {
    return !HasBoostArmed() && SwapCannonBalls();
}

bool PuzzleBubblesMode::setBomb() {
    return SetCommon(BoostTypes::Bomb);
}

bool PuzzleBubblesMode::SetCommon(BoostTypes kind) {
    constexpr float kShowAfterSeconds = 0.15f;
    // SpendBoost stands last so that a refused request does not use up a boost.
    if (HasBoostArmed() || IsCannonBusy() || !SpendBoost(m_mapBoosts, kind)) return false;
    m_eCurrentBoost = kind;
    SetBoostSprite(*m_oDelegate->GetBoostBall(), kShowAfterSeconds);
    return true;
}

// Aiming

void PuzzleBubblesMode::OnFingerMove() {
    constexpr float kDeadZoneInBalls = 1.5f;
    const SharedMembers& shared = *SharedMembers::getInstance();
    // The target follows the finger inside the dead zone too, where the next call hides it.
    m_oDelegate->GetTarget()->setPosition({shared.GetTouchX(), shared.GetTouchY()});
    AimAboveDeadZone(kDeadZoneInBalls);
}

void PuzzleBubblesMode::SetCannonRotationPrivate(double x, double y) {
    const Point pivot = m_oDelegate->GetCannonPosition();
    // Turns the angle from the x axis into degrees left of straight up: a touch straight above
    // gives 90 + 90 - 180 = 0, one to the left 90, one to the right -90. Touches below the cannon
    // on its left come out between -270 and -180, the range that LimitTilt folds back to the left.
    const double leftwards = std::atan2(y - pivot.y, x - pivot.x) * 180 * std::numbers::inv_pi + 90 - 180;
    // A touch straight below the cannon is on neither side; the screen's own bounds deal with it.
    const double tilt = leftwards == -180 ? leftwards : LimitTilt(leftwards);
    // The sign flips because the cannon's rotation grows to the right: a tilt of 30 to the left is
    // set as -30.
    m_oDelegate->SetCannonRotation(static_cast<float>(-tilt));
}

// The shot

void PuzzleBubblesMode::OnFingerUp(Ball* ball) {
    // The paused shot is tested first, so that the screen is not told of a new shot while an
    // earlier one is held back.
    if (m_oPausedShotBall || !AcceptShot()) return;

    const bool isBomb = m_eCurrentBoost == BoostTypes::Bomb;
    Ball& shot = isBomb ? *m_oDelegate->GetBoostBall() : *ball;
    // The path opens with the ball's own position and gains a point for each corner that Trace
    // reports. Launch adds the landing cell, if there is one.
    std::vector<Point> path{shot.GetSprite()->getPosition()};
    const std::optional<Cell> landing = m_oAlgorithm.Trace(m_oDelegate, m_oDelegate->GetCannonRotation(), path.front(),
                                                           true, [&](Point corner) { path.push_back(corner); });
    m_oLandingBall = landing ? m_oDelegate->GetBubbleAt(*landing) : nullptr;
    // The cell is checked before Launch, while the board, the ball and the armed boost are all
    // untouched, so cancelling has only the cannon and the target to put right.
    if (m_oLandingBall && m_oLandingBall->IsTaken()) {
        CancelShot();
        return;
    }

    if (isBomb) m_oDelegate->BombFired();
    Launch(shot, std::move(path));
}

// A separate flyer makes the visible journey. The shot already belongs to its landing cell in the
// grid, whose sprite stays hidden until ShowLandedBall exchanges the two.
void PuzzleBubblesMode::Launch(Ball& ball, std::vector<Point> path) {
    Ball& flyer = *m_oDelegate->GetShootingBall();
    MotionStreak& streak = *m_oDelegate->GetMotionStreak();
    ReleaseFromCannon(ball);
    flyer.copyVisualOnlyFrom(&ball);
    flyer.SetPosition(ball.GetPosition());
    flyer.GetSprite()->setPosition(path.front());
    if (m_oLandingBall) {
        path.push_back(m_oLandingBall->GetPosition());
        // The cell's sprite may still be recoiling. It is left to finish, which brings it back to its place.
        m_oLandingBall->GetSprite()->setVisible(false);
        Occupy(*m_oLandingBall, ball);
    }

    // m_oLandingBall is read on arrival, not captured, so it must not change during the flight.
    // The busy cannon sees to that by refusing further shots.
    const ActionPtr arrive = Call([this] {
        m_oLandingBall ? ShowLandedBall() : BurstLostShot();
        OnBallPathAnimationFinished();
    });
    flyer.GetSprite()->runAction(sequence({show(), BallEffects::FlyAlong(path), arrive}));
    // A shot without a landing cell gets no trail.
    if (m_oLandingBall) streak.runAction(follow(flyer.GetSprite()));

    // When the screen holds the shot back, the whole flight is already set up and merely paused,
    // with the grid changed and the pop list filled. resumeShoot does not make the flyer visible;
    // that is left to the show step that opens its sequence.
    if (!m_oDelegate->ShootAnnouncement()) {
        m_oPausedShotBall = &flyer;
        flyer.GetSprite()->pause();
        flyer.GetSprite()->setVisible(false);
        streak.pause();
    }
    if (!m_oLandingBall) m_oDelegate->SetTargetVisibility(false);
}

void PuzzleBubblesMode::ShowLandedBall() {
    m_oLandingBall->GetSprite()->setVisible(true);
    m_oDelegate->GetShootingBall()->GetSprite()->setVisible(false);
}

/// The turn ends here, before the shot has spent its move: losing the last shot grants one more.
void PuzzleBubblesMode::BurstLostShot() {
    constexpr int kParticlesZOrder = 1;
    Ball& flyer = *m_oDelegate->GetShootingBall();
    // Taken before Pop, which sets the flyer's colour to None.
    const Rgb tint = Ball::GetColor(&flyer);
    Pop(flyer);
    RunBurstParticles(ToFieldSpace(flyer), kParticlesZOrder, tint);
    OnBallPathAnimationFinishedDelayed();
}

/// Where a ball of the cannon stands among the grid's sprites, which scroll.
Point PuzzleBubblesMode::ToFieldSpace(const Ball& ball) const {
    // With the batch scrolled to y = -300, a ball at y = 100 on the screen stands at 400 among the
    // grid's sprites.
    return ball.GetSprite()->getPosition() - m_oDelegate->GetBubblesBatch()->getPosition();
}

void PuzzleBubblesMode::resumeShoot() {
    // Calling this with no shot held back does nothing, so the screen may call it more than once.
    // Clearing the pointer below lets OnFingerUp consider new shots again.
    if (!m_oPausedShotBall) return;
    m_oPausedShotBall->GetSprite()->resume();
    m_oDelegate->GetMotionStreak()->resume();
    m_oPausedShotBall = nullptr;
}
