// The cannon, the shot and the chain of pops. Misses and dolls have files of their own.

#include "rules/BaseBubblesMode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/MotionStreak.h"
#include "rules/BallEffects.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"
#include "shared/StoreKeys.h"

using namespace engine;

// The delegate must not be null, as the base class receives it by reference. Without a saved game
// the lives keep their defaults of five out of five.
BaseBubblesMode::BaseBubblesMode(BaseBubblesModeProtocol* delegate)
    : BubblesMode(*delegate, *delegate), m_oDelegate(delegate) {
    const KeyValueStore& store = KeyValueStore::instance();
    if (!store.getBool(StoreKeys::kGameSaved)) return;

    // An imported save may hold any number, and there are five icons to show the lives with. No play scores below 0.
    m_nMaxLifeLevel = std::clamp(store.getInt(StoreKeys::kMaxLifeLevel, kFullLives), 1, kFullLives);
    // The maximum has to be read first, since it is the upper bound here: a saved 4 with a maximum
    // of 3 becomes 3.
    m_nCurrentLifeLevel = std::clamp(store.getInt(StoreKeys::kCurrentLifeLevel, kFullLives), 0, m_nMaxLifeLevel);
    m_nScore = std::max(store.getInt(StoreKeys::kCurrScore), 0);
}

// Sets the palette size from which a row drop is measured: a board that has lost two of its
// colours drops three rows, unless the rules ask for single rows.
void BaseBubblesMode::AfterBubblesLoaded() {
    constexpr int kGameTypeWithStoneColor = 2;
    const bool stonesAreAColor = SharedMembers::getInstance()->GetCurrGameType() == kGameTypeWithStoneColor;
    m_nMaxColors = static_cast<int>(kPlayableColors.size()) + (stonesAreAColor ? 1 : 0);
    BubblesMode::AfterBubblesLoaded();
}

int BaseBubblesMode::RowsInPlay() const {
    return SharedMembers::getInstance()->GetTotalRows();
}

int BaseBubblesMode::PopScore() const {
    return 10;
}

int BaseBubblesMode::FallScore() const {
    return 100;
}

void BaseBubblesMode::AddScore(int points) {
    // The screen gets the points and the old total, and whatever it returns becomes the new total.
    m_nScore = m_oDelegate->ScoreAdded(points, m_nScore);
}

// Loading the cannon

void BaseBubblesMode::NewTurn() {
    m_oDelegate->TurnEnded();
    SetCurrentBall();
    m_oDelegate->GetMyBall()->GetSprite()->setVisible(true);
    SetNextBall();
    // Set last, because until the next ball is drawn the cannon holds only part of a turn, which
    // must not be saved.
    m_bTurnSettled = true;
}

void BaseBubblesMode::SetCurrentBall() {
    m_oDelegate->SetCurrentBallCalled();
    LoadCannon(m_oDelegate->GetMyBall()->GetSprite()->getPosition());
}

// Aiming

void BaseBubblesMode::OnFingerMove() {
    constexpr float kDeadZoneInBalls = 0.75f;
    const SharedMembers& shared = *SharedMembers::getInstance();
    // The target sits one ball width above the touch, where the finger does not cover it.
    m_oDelegate->GetTarget()->setPosition({shared.GetTouchX(), shared.GetTouchY() + shared.GetBallWidth()});
    AimAboveDeadZone(kDeadZoneInBalls);
}

void BaseBubblesMode::SetCannonRotationPrivate(double x, double y) {
    const Point pivot = m_oDelegate->GetCannon()->getPosition();
    // Zero is straight up and positive values lean left. A target at 45 degrees, up and to the
    // right, gives 45 + 90 - 180 = -45, and so a rotation of 45 if the limit allows it. The floor
    // keeps to whole degrees, on which CanShotLand relies when it tries every angle.
    const double leftwards = std::floor(std::atan2(y - pivot.y, x - pivot.x) * 180 / std::numbers::pi + 90) - 180;
    const auto rotation = static_cast<float>(-LimitTilt(leftwards));
    m_oDelegate->GetCannonBackPart()->setRotation(rotation);
    m_oDelegate->GetCannon()->setRotation(rotation);
}

// The shot

void BaseBubblesMode::OnFingerUp(Ball* ball) {
    if (!AcceptShot()) return;

    // The path grows from the ball's position, through the corners that Trace reports, to the
    // landing cell. A shot that finds no free cell is cancelled before the board changes.
    std::vector<Point> path{ball->GetSprite()->getPosition()};
    const std::optional<Cell> landing = m_oAlgorithm.Trace(m_oDelegate, m_oDelegate->GetCannon()->getRotation(),
                                                           path.front(), [&](Point corner) { path.push_back(corner); });
    m_oLandingBall = landing ? m_oDelegate->GetBubbleAt(*landing) : nullptr;
    if (!m_oLandingBall || m_oLandingBall->IsTaken()) {
        CancelShot();
        return;
    }

    // The cell's own position, since its sprite may still be recoiling.
    path.push_back(m_oLandingBall->GetPosition());
    // Cleared only once the shot is certain, so a cancelled one leaves the turn fit to be saved.
    m_bTurnSettled = false;
    Launch(*ball, path);
}

/// It is the landing cell's own sprite that flies.
void BaseBubblesMode::Launch(Ball& ball, const std::vector<Point>& path) {
    ReleaseFromCannon(ball);
    // The cell is taken before the flight starts, so the board already counts the bubble while its
    // sprite is in the air.
    Occupy(*m_oLandingBall, ball);

    Node& sprite = *m_oLandingBall->GetSprite();
    // A recoil still running would pull the sprite's position against the flight.
    sprite.stopAllActionsByTag(Ball::kRecoilActionTag);
    sprite.setPosition(path.front());
    sprite.runAction(sequence({BallEffects::FlyAlong(path), show(), Call([this] { OnBallPathAnimationFinished(); })}));
    KickCannon();
    m_oDelegate->GetMotionStreak()->runAction(follow(m_oLandingBall->GetSprite()));
}

void BaseBubblesMode::KickCannon() {
    constexpr float kSeconds = 0.1f;
    constexpr Point kSquash{1.3f, 0.8f};
    // Both scalings are absolute and start from the resting scale, so repeated kicks do not add
    // up. A rest of 0.5 is squashed to 0.65 by 0.4.
    const float rest = m_oDelegate->GetCannonInitialScale();
    for (Node* part : {m_oDelegate->GetCannon(), m_oDelegate->GetCannonBackPart()}) {
        part->runAction(sequence({scaleTo(kSeconds, rest * kSquash.x, rest * kSquash.y), scaleTo(kSeconds, rest)}));
    }
}

void BaseBubblesMode::OnBallPathAnimationFinished() {
    ResetMotionStreak();
    // Too small a group is a miss: the bubble stays, and the lives are counted in a step queued on
    // its sprite. Otherwise the chain starts from index 0.
    if (m_vecPopList.size() < kSmallestGroup) {
        StickToField(*m_oLandingBall);
        m_oLandingBall->GetSprite()->runAction(Call([this] { OnBallPathAnimationFinishedDelayed(); }));
    } else {
        m_nPopIndex = 0;
        RemoveBalls();
    }
    m_oDelegate->SetTargetVisibility(false);
}

// The chain of pops

void BaseBubblesMode::RemoveBalls() {
    RemoveBalls(false, false);
}

// Both flags hold for this bubble only, as OnExplode1BallRemoved goes on through the overload
// without arguments. Without a score animation the points still count.
void BaseBubblesMode::RemoveBalls(bool silent, bool noScoreAnimation) {
    Ball* ball = m_vecPopList.at(m_nPopIndex);
    const bool isLast = m_nPopIndex + 1 == std::ssize(m_vecPopList);
    // An emptied cell gives no points and no sound, but the chain must still move on or the turn
    // would never end.
    if (ball->GetColor() == BallColor::None) {
        // A bomb earlier in the chain took it.
        isLast ? OnExplodeLastBallRemovedEnd() : OnExplode1BallRemoved();
        return;
    }

    if (!ball->GetIsBomb()) {
        const int points = ChainScore(m_nPopIndex);
        AddScore(points);
        if (!noScoreAnimation) ball->runScoreAnimation(points);
    }

    // The next pop starts after this bubble's first animation, while its second one still plays.
    // The last bubble goes on only from the finish step, so the turn ends after both.
    const auto goOn = [this, isLast] {
        if (!isLast) OnExplode1BallRemoved();
    };
    // The last-bubble flag and the cells to refresh are captured now, because the pop index and
    // the bubble will have changed by the time this runs.
    const auto finish = [this, isLast, stale = ToRefresh(*ball)] {
        SecondAnimationFinished(stale);
        if (isLast) OnExplodeLastBallRemovedEnd();
    };
    const RemovalKind kind =
        RemoveBall(ball, {GetFirstExplodeAnim(Ball::GetColor(ball)), goOn, GetSecondExplodeAnim(), finish}, true);

    if (silent) return;
    const SharedFiles& files = *SharedFiles::getInstance();
    const bool toreWrapping = kind == RemovalKind::LostRibbon || kind == RemovalKind::LostWrap;
    PlayEffect(toreWrapping ? files.GetPaperSound() : files.GetExplodeSound(m_nPopIndex));
}

void BaseBubblesMode::OnExplode1BallRemoved() {
    ++m_nPopIndex;
    RemoveBalls();
}

void BaseBubblesMode::OnExplodeLastBallRemovedEnd() {
    m_oDelegate->GetMyBall()->GetSprite()->setVisible(true);
    // When RemoveAdditional returns true, the new turn is not started here.
    if (RemoveAdditional()) {
        m_bIfTouched = true;
    } else {
        NewTurn();
    }
}

ActionPtr BaseBubblesMode::GetFirstExplodeAnim(Rgb tint) {
    return sequence({BurstParticles(tint), BallEffects::ExplodeStep()});
}

ActionPtr BaseBubblesMode::GetSecondExplodeAnim() {
    return BallEffects::ExplodeStep();
}

// The tint goes unused: a burning bubble shows no particles, only the pause.
ActionPtr BaseBubblesMode::GetBurningExplodeAnimation(Rgb /*tint*/) {
    return BallEffects::ExplodeStep();
}
