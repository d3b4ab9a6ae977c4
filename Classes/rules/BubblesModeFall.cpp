// Bubbles that fall, for want of a hold or because the game is lost.

#include "board/BoardProtocol.h"
#include "engine/action/Actions.h"
#include "rules/BallEffects.h"
#include "rules/BubblesMode.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"

using namespace engine;

// Each loose bubble is scored and reported while it still has its colour, and only then hands its
// look to the spare with the same index. That empties its cell at once, so the win check at the
// end judges the board as it is after the fall, without waiting for the animation.
bool BubblesMode::RemoveAdditional() {
    constexpr int kSmallestCombo = 3;
    const std::vector<Ball*> loose = FindUnsupported();
    m_nFallingCount = static_cast<int>(loose.size());
    if (m_nFallingCount >= kSmallestCombo) {
        PlayEffect(SharedFiles::getInstance()->GetComboSound());
        m_oScreen.DrawCombo(m_nFallingCount);
    }

    std::vector<Ball*> spares;
    m_oScreen.AllocBallsToFall(m_nFallingCount, spares);
    for (size_t i = 0; i < loose.size(); ++i) {
        ScoreFall(*loose[i], i, loose.size());
        OnBallFalling(*loose[i]);
        LetFall(*loose[i], *spares[i]);
    }
    return CheckWinAfterFall();
}

// Works from the opposite side: it marks all that can be reached from the top row and returns the
// taken cells left unmarked. The marks have to be cleared first, or bubbles held during an earlier
// check would still count as held.
std::vector<Ball*> BubblesMode::FindUnsupported() {
    std::vector<Ball*> balls = WholeGrid().AllCells();
    for (Ball* ball : balls) {
        ball->SetIfChecked(false);
    }
    for (int column = 0; column < SharedMembers::getInstance()->GetTotalColumns(); ++column) {
        RemoveAdditionalCalc(0, column);
    }
    std::erase_if(balls, [](const Ball* ball) { return !ball->IsTaken() || ball->GetIfChecked(); });
    return balls;
}

bool BubblesMode::RemoveAdditionalCalc(int row, int column) {
    return WholeGrid().FillSupport({row, column});
}

bool BubblesMode::CheckWinAfterFall() {
    constexpr float kSecondLookSeconds = 1;
    if (m_nFallingCount == 0 && CheckWin(true)) return true;
    // A fall in a game that is already closed reports no win, so false does not mean that play
    // goes on.
    if (m_bIfClose || !CheckWin(true)) return false;

    // Should the screen have opened the game again by then, the win still ends it.
    const ActionPtr lookAgain = Call([this] {
        if (!m_bIfClose) CheckWin(true);
    });
    m_oScreen.GetCannon()->runAction(sequence({delay(kSecondLookSeconds), lookAgain}));
    return true;
}

void BubblesMode::ScoreFall(Ball& ball, size_t index, size_t count) {
    constexpr size_t kBallsPerPopup = 7;
    AddScore(FallScore());
    // Popups come after every seventh ball and after the last. With 10 balls at 20 points each,
    // index 6 shows 140 and index 9 shows the remaining 60, while the score itself rises by 20 per
    // ball.
    const size_t sinceLastPopup = index % kBallsPerPopup + 1;
    if (sinceLastPopup == kBallsPerPopup || index + 1 == count) {
        ball.runScoreAnimation(FallScore() * static_cast<int>(sinceLastPopup));
    }
}

void BubblesMode::LetFall(Ball& ball, Ball& spare, std::function<void()> done) {
    // The callback captures a bare this, so an override of AnimateFallingBall has to wrap it in
    // Call, as the one here does. The board hears of the spare before the release, after which the
    // screen may hand it out again.
    AnimateFallingBall(&ball, &spare, [this, &spare, done = std::move(done)] {
        m_oBoard.fallBubble(&spare);
        m_oScreen.ReleaseBallToFall(&spare);
        if (done) done();
    });
    // Comes after the animation call because the spare gets its look there.
    m_oBoard.movedBubbles(&spare);
}

void BubblesMode::AnimateFallingBall(Ball* ball, Ball* spare, const std::function<void()>& done) {
    spare->copyVisualFrom(ball, true);
    spare->GetSprite()->setPosition(ball->GetSprite()->getPosition());
    spare->GetSprite()->setVisible(true);
    BallEffects::AttachToBody(*spare);
    if (IsAvatar(spare->GetColor())) HandleAvatarFalling(spare);

    spare->GetSprite()->runAction(sequence({GetFallAnimation(*spare), Call(done)}));
    // Has to follow the copy and the position above, which read the bubble that is emptied here.
    ball->setNone();
}

ActionPtr BubblesMode::GetFallAnimation(Ball& spare) {
    constexpr float kFallSeconds = 10;
    // The delay sets how long a spare stays out: the callback that gives it back runs only after
    // it, at least 10 seconds from the start.
    return sequence({BallEffects::Tumble(spare), delay(kFallSeconds)});
}

void BubblesMode::HandleAvatarFalling(Ball* ball) {
    if (ball->GetColor() == BallColor::GiftAvatar) m_oScreen.FoundGift();
    if (IsAvatar(ball->GetColor())) BallEffects::RockAvatar(*ball);
}

void BubblesMode::GameIsOver() {
    constexpr float kFallSeconds = 1.8f;
    for (Ball* ball : WholeGrid().AllCells()) {
        ActionPtr collapse = BallEffects::ShakeLoose(*ball);
        // One corner cell carries the closing callback, so the screen is told once and not once
        // per bubble.
        if (ball->GetCell() == Cell{0, 0}) {
            collapse = sequence({collapse, delay(kFallSeconds), Call([this] { m_oScreen.OnGameOverAnimEnd(); })});
        }
        ball->GetSprite()->runAction(collapse);
        m_oBoard.explodeBubble(ball);
    }
}
