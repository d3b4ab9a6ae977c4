// A puzzle shot's arrival. A group bursts all at once.

#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "rules/BallEffects.h"
#include "rules/PuzzleBubblesMode.h"
#include "shared/SharedFiles.h"
#include "shared/Sounds.h"

using namespace engine;

// An armed bomb ignores the shot's colour and the smallest group size: whatever InnerRemoveCalc
// returns becomes the pop list, and the answer is true even when that is empty.
bool PuzzleBubblesMode::RemoveCalc(int row, int column, BallColor color, bool firstBubble) {
    if (m_eCurrentBoost != BoostTypes::Bomb) return BubblesMode::RemoveCalc(row, column, color, firstBubble);
    m_vecPopList = InnerRemoveCalc(row, column, 1);
    return true;
}

void PuzzleBubblesMode::OnBallPathAnimationFinished() {
    constexpr float kStickSeconds = 0.05f;
    // Spent before the tests for the end of the game, so a shot fired with one move left is judged
    // by IsOutOfMoves at zero. A lost shot costs a move too.
    SetCurrentMoves(m_nCurrentMoves - 1);
    ResetMotionStreak();
    if (!m_oLandingBall) return;

    PlayBoostSound(m_eCurrentBoost);
    // A fire ball is not made for this board: it sticks like a miss.
    const bool bursts =
        HasBoostArmed() ? m_eCurrentBoost != BoostTypes::FireBall : m_vecPopList.size() >= kSmallestGroup;
    if (bursts) {
        m_nPopIndex = 0;
        RemoveBalls();
    } else {
        StickToField(*m_oLandingBall);
        m_oLandingBall->GetSprite()->runAction(
            sequence({delay(kStickSeconds), Call([this] { OnBallPathAnimationFinishedDelayed(); })}));
    }
    m_oDelegate->SetTargetVisibility(false);
}

void PuzzleBubblesMode::RemoveBalls() {
    m_bBurstEndQueued = false;
    if (m_eCurrentBoost == BoostTypes::Bomb) {
        // A pass for every ball, so that the bomb gets through all the layers of an iced one.
        const int scoreBefore = m_nScore;
        // The index counts passes here, not balls: with three balls in the list, each of three
        // passes walks all three. It has to be zero beforehand, or passes are left out.
        for (; m_nPopIndex < std::ssize(m_vecPopList); ++m_nPopIndex) {
            RemoveBalls(true, true);
        }
        m_oLandingBall->runScoreAnimation(m_nScore - scoreBefore);
    } else {
        RemoveBalls(false, false);
    }

    // The last ball ends the turn, unless there is none or a bomb among the others took it first.
    if (!m_bBurstEndQueued) {
        m_oLandingBall->GetSprite()->runAction(
            sequence({GetSecondExplodeAnim(), Call([this] { OnExplodeLastBallRemovedEnd(); })}));
    }
}

void PuzzleBubblesMode::RemoveBalls(bool silent, bool noPopups) {
    if (!silent) PlayEffect(SharedFiles::getInstance()->GetExplodeSound(0));

    for (int i = 0; i < std::ssize(m_vecPopList); ++i) {
        Ball* ball = m_vecPopList[i];
        // A ball emptied by an earlier pass still uses up its index, so the ChainScore of those
        // behind it does not shift.
        if (ball->GetColor() == BallColor::None) continue;
        if (!ball->GetIsBomb()) {
            m_nScore = addWithinInt(m_nScore, ChainScore(i));
            if (!noPopups) ball->runScoreAnimation(ChainScore(i));
        }

        const bool endsBurst = ball == m_vecPopList.back() && !m_bBurstEndQueued;
        // Set at once, not when the animation ends, so that a later bomb pass over the same last
        // ball cannot end the turn twice.
        m_bBurstEndQueued |= endsBurst;
        // ToRefresh is evaluated here, before RemoveBall gets the ball, and its result is kept
        // until the animation ends.
        const auto finish = [this, endsBurst, stale = ToRefresh(*ball)] {
            SecondAnimationFinished(stale);
            if (endsBurst) OnExplodeLastBallRemovedEnd();
        };
        RemoveBall(ball, {GetFirstExplodeAnim(Ball::GetColor(ball)), {}, GetSecondExplodeAnim(), finish}, true);
    }
    m_oDelegate->ScoreAdded(0, m_nScore);
}

void PuzzleBubblesMode::OnExplodeLastBallRemovedEnd() {
    // Has to precede LastBallExploded, which tells the screen that the loose bubbles are already
    // falling. After a win, neither a scroll nor a new turn starts here.
    const bool won = RemoveAdditional();
    m_oDelegate->LastBallExploded();
    if (!won) {
        ScrollOrReload();
    } else if (!m_bIfClose) {
        m_bIfTouched = true;
    }
}

ActionPtr PuzzleBubblesMode::GetFirstExplodeAnim(Rgb tint) {
    constexpr float kUnitsPerFrame = 7.5f;
    // Read while the burst is being built, so the boost must stay armed until RemoveBalls has gone
    // through the list.
    if (m_eCurrentBoost != BoostTypes::Bomb) return BurstParticles(tint);
    return BallEffects::BombExplosion(m_oDelegate->GetExplosionsNode(), kUnitsPerFrame);
}

ActionPtr PuzzleBubblesMode::GetSecondExplodeAnim() {
    constexpr float kSeconds = 0.01f;
    return delay(kSeconds);
}

ActionPtr PuzzleBubblesMode::GetBurningExplodeAnimation(Rgb tint) {
    return BurstParticles(tint);
}

ActionPtr PuzzleBubblesMode::GetFallAnimation(Ball& spare) {
    constexpr float kDriftSeconds = 60;
    if (!IsAvatar(spare.GetColor())) return BubblesMode::GetFallAnimation(spare);
    return sequence({BallEffects::Drift(spare), delay(kDriftSeconds)});
}
