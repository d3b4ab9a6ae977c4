// What follows a won puzzle level, up to the screen's OnGameEnd.

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "levels/LevelInitializer.h"
#include "rules/BallEffects.h"
#include "rules/PuzzleBubblesMode.h"
#include "shared/SharedFiles.h"
#include "shared/Sounds.h"

using namespace engine;

void PuzzleBubblesMode::OnWin(WinStep step) {
    const bool countsMoves = m_oLevel->GetLevelMachanism() == LevelMachnism::Moves;
    if (!countsMoves && m_oLevel->GetLevelMachanism() != LevelMachnism::Time) return;

    switch (step) {
        case WinStep::SpendMove:
            if (countsMoves) SetCurrentMoves(std::max(m_nCurrentMoves - 1, 0));
            break;
        case WinStep::DetonateBombs:
            if (!DetonateNextBomb([this] { OnWin(WinStep::DetonateBombs); })) {
                m_oDelegate->OnGameEnd(true, EOnGameEndReason::Won);
            }
            break;
        case WinStep::BonusShots:
            if (countsMoves && m_nCurrentMoves > 0) {
                FireNextBonusShot();
            } else {
                m_oDelegate->OnGameEnd(true, EOnGameEndReason::Won);
            }
            break;
    }
}

void PuzzleBubblesMode::FireNextBonusShot() {
    const auto goOn = [this] { OnWin(WinStep::BonusShots); };
    if (m_bBonusStarted) {
        ShotRandomBall(goOn);
    } else {
        // The first shot waits for the winning turn to be over.
        m_bBonusStarted = true;
        m_oDelegate->GetCannon()->runAction(Call(goOn));
    }
}

/// Spends a move on a ball that bursts in the air. `done` runs when it is time for the next shot or, after the last,
/// when the ball has burst. Returns whether more shots follow.
bool PuzzleBubblesMode::ShotRandomBall(const std::function<void()>& done) {
    constexpr float kShotInterval = 0.1f;
    constexpr float kFuseSeconds = 1.1f;
    const bool moreFollow = m_nCurrentMoves > 1;
    SetCurrentMoves(m_nCurrentMoves - 1);

    Ball& ball = LaunchBonusBall();
    PlayEffect(SharedFiles::getInstance()->GetShootingSound());
    m_oDelegate->GetMyBall()->GetSprite()->setVisible(false);
    m_oDelegate->GetNextBall()->GetSprite()->setVisible(true);
    SetNextBallMagicShoots();

    ball.GetSprite()->runAction(
        sequence({delay(kShotInterval), Call(moreFollow ? done : nullptr), delay(kFuseSeconds),
                  Call([this, &ball] { BurstBonusBall(ball); }), Call(moreFollow ? nullptr : done)}));
    return moreFollow;
}

/// Tilts the cannon at random, and flings a spare ball of the next ball's colour that way.
Ball& PuzzleBubblesMode::LaunchBonusBall() {
    constexpr int kTiltRange = 10;
    constexpr int kLiftRange = 4;
    // Speeds are in metres a second.
    constexpr float kTiltPerSpeed = 20;
    constexpr float kLiftPerSpeed = 9;
    constexpr float kUpwardSpeed = 4.8f;
    const int rightwards = randomBelow(kTiltRange);
    const auto tilt = static_cast<float>(rightwards - randomBelow(kTiltRange));
    const auto lift = static_cast<float>(randomBelow(kLiftRange) - kLiftRange / 2);

    m_oDelegate->GetCannon()->stopAllActions();
    m_oDelegate->GetCannon()->setRotation(tilt);
    m_oDelegate->GetCannonBackPart()->setRotation(tilt);
    m_oDelegate->GetMyBall()->GetSprite()->stopAllActions();

    std::vector<Ball*> spares;
    m_oDelegate->AllocBallsToFall(1, spares);
    Ball& ball = *spares.front();
    const Ball& next = *m_oDelegate->GetNextBall();
    ball.SetColor(next.GetColor());
    ball.updateSprite();
    ball.GetSprite()->stopAllActions();
    ball.GetSprite()->setVisible(true);
    ball.GetSprite()->setPosition(ToFieldSpace(next));
    BallEffects::AttachToBody(ball);
    ball.GetBody()->SetType(b2_dynamicBody);
    ball.GetBody()->SetLinearVelocity({tilt / kTiltPerSpeed, lift / kLiftPerSpeed + kUpwardSpeed});
    return ball;
}

void PuzzleBubblesMode::BurstBonusBall(Ball& ball) {
    constexpr int kPoints = 300;
    ResetMotionStreak();
    ball.runScoreAnimation(kPoints);
    AddScore(kPoints);
    Burn(ball);
    PlayEffect(SharedFiles::getInstance()->GetExplodeSound(1));
}

void PuzzleBubblesMode::SetNextBallMagicShoots() {
    constexpr float kGrowAfterSeconds = 0.091f;
    RenewNextBall(kPlayableColors[randomBelow(kPlayableColors.size())]);
    Ball* next = m_oDelegate->GetNextBall();
    next->GetSprite()->runAction(
        sequence({delay(kGrowAfterSeconds), Call([next] { BallEffects::GrowIn(*next, kNextBallGrowSeconds); })}));
}
