// The turn, and what ends the game. The boosts and the bonus have files of their own.

#include "rules/ArcadeBubblesMode.h"

#include "board/DollsBubbleManager.h"
#include "engine/action/Actions.h"
#include "levels/LevelInitializer.h"
#include "rules/BallEffects.h"
#include "shared/SharedFiles.h"

using namespace engine;

namespace {

/// With no more colours than this, misses are free and any score will do.
constexpr int kEndgameColors = 2;

constexpr int kBombRadius = 1;
/// The grid knows no ring of this size, so a super bomb bursts its own cell only.
constexpr int kSuperBombRadius = 2;

}  // namespace

// The map is this object's own, but its values point at the boosts' counters, so a boost spent or
// taken back here changes the counts that the caller sees.
ArcadeBubblesMode::ArcadeBubblesMode(ArcadeBubblesModeProtocol* arcadeDelegate, BaseBubblesModeProtocol* delegate,
                                     LevelInitializer* level, BoostMap boosts)
    : BaseBubblesMode(delegate), m_pArcadeDelegate(arcadeDelegate), m_pLevel(level), m_oBoosts(std::move(boosts)) {}

void ArcadeBubblesMode::SetCurrentTime(int seconds) {
    m_nCurrentTime = seconds;
    m_pArcadeDelegate->TimeChanged(seconds);
}

// The screen learns of a new count from this setter, so the field must not be changed behind its
// back. The same goes for the time.
void ArcadeBubblesMode::SetCurrentMoves(int moves) {
    m_nCurrentMoves = moves;
    m_pArcadeDelegate->MovesChanged(moves);
}

int ArcadeBubblesMode::PopScore() const {
    return m_pLevel->GetScorePerPop();
}

int ArcadeBubblesMode::FallScore() const {
    return m_pLevel->GetScorePerFall();
}

// Once two or fewer colours remain, no rows come down, whatever the level says.
bool ArcadeBubblesMode::ShouldRowDown() const {
    return m_pLevel->GetShouldMoveRowsDown() && RemainingColors() > kEndgameColors;
}

bool ArcadeBubblesMode::ShouldOneRowDown() const {
    return m_pLevel->GetMoveOneRowOnly();
}

// The shot

void ArcadeBubblesMode::OnFingerUp(Ball* ball) {
    RunCannonParticlesAnimation(SharedFiles::getInstance()->GetRegCannonParticle());
    // The fire ball and the sniper do without the classic shot and end by calling
    // OnBallPathAnimationFinished themselves. The other boosts send the boost ball along the
    // classic route.
    switch (m_eCurrentBoost) {
        case BoostTypes::None:
            return BaseBubblesMode::OnFingerUp(ball);
        case BoostTypes::Sniper:
            return SniperFingerUp();
        case BoostTypes::FireBall:
            return FireBallFingerUp();
        default:
            return FireBoostBall();
    }
}

void ArcadeBubblesMode::FireBoostBall() {
    // The base may turn the shot down. A cannon that goes from free to busy during the call shows
    // that the ball has really left, so a refused tap is not reported.
    const bool wasFree = !IsCannonBusy();
    BaseBubblesMode::OnFingerUp(m_oDelegate->GetBoostBall());
    if (wasFree && IsCannonBusy()) m_pArcadeDelegate->BombFired();
}

// Leaves in m_vecPopList the balls that RemoveBalls is to burst. The three boosts answer true
// however few balls they list.
bool ArcadeBubblesMode::RemoveCalc(int row, int column, BallColor color, bool firstBubble) {
    switch (m_eCurrentBoost) {
        case BoostTypes::Bomb:
            m_vecPopList = InnerRemoveCalc(row, column, kBombRadius);
            return true;
        case BoostTypes::SuperBomb:
            m_vecPopList = InnerRemoveCalc(row, column, kSuperBombRadius);
            return true;
        case BoostTypes::Multicolor:
            MatchEveryColor({row, column});
            return true;
        default:
            return BaseBubblesMode::RemoveCalc(row, column, color, firstBubble);
    }
}

void ArcadeBubblesMode::MatchEveryColor(Cell landing) {
    Ball* shot = m_oBoard.GetBubbleAt(landing);
    // It arrives with the boost ball's colour, from which no fill would start.
    shot->SetColor(BallColor::Multicolor);
    // The shot is listed before any fill, so it bursts even when no colour gives a big enough
    // group.
    m_vecPopList = {shot};

    for (const BallColor color : kPlayableColors) {
        std::vector<Ball*> group;
        MatchGrid().FillMatch(landing, color, true, group);
        if (group.size() < kSmallestGroup) continue;
        for (Ball* ball : group) {
            // Fills of different colours can reach the same ball. Listed twice, it would be popped
            // twice, as RemoveBalls goes by position in the list.
            if (!IsInPopList(*ball)) m_vecPopList.push_back(ball);
        }
    }
}

// The common end of a classic shot, the fire ball's flight, the sniper's hit and Armageddon. For a
// boost without a carrier m_vecPopList must be filled by now, since the burst starts here from its
// first entry.
void ArcadeBubblesMode::OnBallPathAnimationFinished() {
    if (m_eCurrentBoost != BoostTypes::Armageddon) SetCurrentMoves(m_nCurrentMoves + 1);
    if (!HasBoostArmed()) return BaseBubblesMode::OnBallPathAnimationFinished();

    ResetMotionStreak();
    PlayBoostSound(m_eCurrentBoost);
    if (m_pFireBallCarrier) {
        // It did its bursting on the way.
        m_oDelegate->ReleaseBallToFall(std::exchange(m_pFireBallCarrier, nullptr));
    } else {
        m_nPopIndex = 0;
        RemoveBalls();
    }
    m_oDelegate->SetTargetVisibility(false);
}

// The burst

bool ArcadeBubblesMode::BurstsInChain() const {
    // Bomb, super bomb, fire ball and Armageddon burst outside the chain. RemoveBalls,
    // OnExplode1BallRemoved and GetFirstExplodeAnim all go by this answer, so a new boost has to
    // be put on the right side here.
    return !HasBoostArmed() || m_eCurrentBoost == BoostTypes::Multicolor || m_eCurrentBoost == BoostTypes::Sniper;
}

void ArcadeBubblesMode::RemoveBalls() {
    // A chain that has run through its list stops here, and so does a burst with an empty list.
    if (m_nPopIndex >= std::ssize(m_vecPopList)) return;

    if (BurstsInChain()) {
        CheckForAdditionalCombos();
        BaseBubblesMode::RemoveBalls();
    } else if (m_eCurrentBoost == BoostTypes::FireBall) {
        BaseBubblesMode::RemoveBalls();
        // The index has to be moved here, since OnExplode1BallRemoved does nothing for a fire
        // ball. Each call from its flight thus pops the next ball in the list.
        ++m_nPopIndex;
    } else if (m_eCurrentBoost == BoostTypes::Armageddon) {
        BurstAllAtOnce(/*noScoreAnimation=*/false);
    } else {
        // A bomb's points are shown as one sum on the ball that landed: a score that goes from 500
        // to 570 shows 70 there.
        const int scoreBefore = m_nScore;
        BurstAllAtOnce(/*noScoreAnimation=*/true);
        m_oLandingBall->runScoreAnimation(m_nScore - scoreBefore);
    }
}

void ArcadeBubblesMode::BurstAllAtOnce(bool noScoreAnimation) {
    for (; m_nPopIndex < std::ssize(m_vecPopList); ++m_nPopIndex) {
        BaseBubblesMode::RemoveBalls(/*silent=*/true, noScoreAnimation);
    }
}

void ArcadeBubblesMode::OnExplode1BallRemoved() {
    if (BurstsInChain()) BaseBubblesMode::OnExplode1BallRemoved();
}

ActionPtr ArcadeBubblesMode::GetFirstExplodeAnim(Rgb tint) {
    constexpr float kFrameUnits = 1.5f;
    if (m_eCurrentBoost == BoostTypes::Bomb) {
        return BallEffects::BombExplosion(m_oDelegate->GetExplosionsNode(), kFrameUnits);
    }
    return BurstsInChain() ? BaseBubblesMode::GetFirstExplodeAnim(tint) : GetBurningExplodeAnimation(tint);
}

// The next turn

void ArcadeBubblesMode::NewTurn() {
    // A classic shot that listed fewer balls than the smallest group is a miss. Boosts are exempt,
    // as a sniper's hit lists just one ball.
    if (!HasBoostArmed() && m_vecPopList.size() < kSmallestGroup) SpreadSeeds();
    BaseBubblesMode::NewTurn();
}

void ArcadeBubblesMode::SetCurrentBall() {
    if (!HasBoostArmed()) return BaseBubblesMode::SetCurrentBall();

    // The boost was this turn's shot, so both balls stay as they are.
    OnCurrentBallEnds();
    m_oDelegate->GetBoostBall()->GetSprite()->runAction(hide());
}

// Disarming ends the boost's turn, so it comes last. NewTurn and SetCurrentBall have to make their
// own checks for an armed boost before this.
void ArcadeBubblesMode::SetNextBall() {
    if (!HasBoostArmed()) BaseBubblesMode::SetNextBall();
    SetCurrentBoost(BoostTypes::None);
}

void ArcadeBubblesMode::OnCurrentBallEnds() {
    BaseBubblesMode::OnCurrentBallEnds();
    m_nFallingCount = 0;
}

// The end of the game

bool ArcadeBubblesMode::CheckWin(bool announce) {
    // A closed game answers false, even if it was won, so its end is not announced again.
    if (m_bIfClose) return false;
    const Verdict verdict = CheckWinLocal();
    if (!announce) return verdict == Verdict::Won;

    if (verdict == Verdict::Won) {
        // Set before the screen is told, so that a call back into CheckWin finds the game closed.
        // OnMoveDownEnded later reads m_bIfClose and m_bWon to carry on with the bonus.
        m_bWon = m_bIfClose = m_bIfTouched = true;
        m_oDelegate->OnGameEnd(true, EOnGameEndReason::Won);
    } else if (verdict == Verdict::Lost) {
        m_oDelegate->OnGameEnd(false, EOnGameEndReason::ReachedBottom);
    } else if (IsLimitUsedUp()) {
        // The limit is looked at after the verdict, so a last move that meets the goal still wins.
        const bool isTimed = m_pLevel->GetLevelMachanism() == LevelMachnism::Time;
        m_oDelegate->OnGameEnd(false, isTimed ? EOnGameEndReason::OutOfTime : EOnGameEndReason::OutOfMoves);
    }
    return verdict == Verdict::Won;
}

ArcadeBubblesMode::Verdict ArcadeBubblesMode::CheckWinLocal() {
    // Asked before the goal, so a field that has reached the bottom loses even if the goal is met.
    if (HasReachedBottom()) return Verdict::Lost;
    return IsGoalMet(CheckIfLowInitRows()) ? Verdict::Won : Verdict::PlayOn;
}

bool ArcadeBubblesMode::IsGoalMet(FieldDepth depth) const {
    switch (m_pLevel->GetLevelGoal()) {
        case LevelGoal::ReachScore:
            // Enough points do not end the game early. With 5000 to reach in 30 moves, 5200 points
            // at move 20 play on and win at move 30. Two colours or fewer win at any score.
            return RemainingColors() <= kEndgameColors || (m_nScore >= m_pLevel->GetReachScore() && IsLimitUsedUp());
        case LevelGoal::ClearBubbles:
            return depth.low == 0;
        case LevelGoal::ClearIce:
            return m_oBoard.GetAllIce().empty();
        case LevelGoal::ClearColor:
            // This goal counts the dolls that are left, not the bubbles of a colour.
            return m_oBoard.GetDollsBubbleManager()->getAllDolls() == 0;
    }
    return false;
}

bool ArcadeBubblesMode::IsLimitUsedUp() const {
    switch (m_pLevel->GetLevelMachanism()) {
        case LevelMachnism::Moves:
            return m_nCurrentMoves >= m_pLevel->GetMaxMoves();
        case LevelMachnism::Time:
            return m_nCurrentTime >= m_pLevel->GetTime();
        default:
            // Without a limit nothing runs out, so a score goal can then be met only by the
            // colours running low.
            return false;
    }
}
