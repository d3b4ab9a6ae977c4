// Matching and bursting.

#include <algorithm>

#include "board/BoardProtocol.h"
#include "engine/action/Actions.h"
#include "rules/BallEffects.h"
#include "rules/BubblesMode.h"
#include "shared/SharedFiles.h"
#include "shared/Sounds.h"

using namespace engine;

// The grid changes when the shot is fired, not when it arrives, so the hits are known before the
// ball has flown. The list is cleared first because RemoveCalc only adds to it, and bubbles from
// the previous shot would be hit again.
void BubblesMode::Occupy(Ball& landing, const Ball& shot) {
    landing.copyVisualFrom(&shot, true);
    m_oBoard.movedBubbles(&landing);
    m_vecPopList.clear();
    RemoveCalc(landing.GetRow(), landing.GetCol(), shot.GetColor(), true);
}

bool BubblesMode::RemoveCalc(int row, int column, BallColor color, bool firstBubble) {
    // Flood supplies the cells, and the answer of RemoveCalcPrivate decides whether it goes on
    // from each of them. The true returned at the end says nothing about hits; those are found in
    // m_vecPopList.
    GridSearch::Flood({row, column}, firstBubble, [&](const SRemoveCalc& item) {
        return RemoveCalcPrivate(item.GetRow(), item.GetCol(), color, item.GetFirstBubble(),
                                 item.GetFirstTouchBubble());
    });
    return true;
}

bool BubblesMode::RemoveCalcPrivate(int row, int column, BallColor color, bool firstBubble, bool firstTouch) {
    return MatchGrid().TakeIfMatching({row, column, firstBubble, firstTouch}, color, m_vecPopList);
}

std::vector<Ball*> BubblesMode::InnerRemoveCalc(int row, int column, int radius) const {
    return WholeGrid().Ring({row, column}, radius);
}

void BubblesMode::StickToField(Ball& landed) {
    BallEffects::Recoil(WholeGrid().Neighbours(landed.GetCell()), landed);
    PlayEffect(SharedFiles::getInstance()->GetBallApearSound());
    BallEffects::Land(landed);
}

int BubblesMode::ChainScore(int index) const {
    // The index counts from 0. With a pop score of 10, indices 0 to 2 give 10 each, index 3 gives
    // 20 and index 4 gives 30.
    return PopScore() * std::max(1, index - 1);
}

RemovalKind BubblesMode::RemoveBall(Ball* ball, BurstSteps steps, bool showScore) {
    // The answer is Popped although nothing was popped, and neither of the callbacks in the steps
    // will run. A caller that waits for them must not pass an empty cell.
    if (ball->GetColor() == BallColor::None) return RemovalKind::Popped;

    const RemovalKind kind = Peel(*ball);
    // A bubble that survives swaps the caller's two animations for plain ones but keeps its
    // callbacks, so whatever is chained to them still goes on.
    if (kind != RemovalKind::Popped) {
        steps.first = BallEffects::ExplodeStep();
        steps.second = BallEffects::ExplodeStep();
    } else {
        // Read before Pop sets it to None; Blast needs it for the score popup.
        const BallColor color = ball->GetColor();
        Pop(*ball);
        // Pop leaves the bomb flag alone, so it can still be tested here. Blast is what clears it.
        if (ball->GetIsBomb()) {
            Blast(*ball, color, showScore);
            steps.first = GetBurningExplodeAnimation(Ball::GetColor(ball));
            steps.second = BallEffects::ExplodeStep();
        }
    }

    ball->GetSprite()->runAction(
        sequence({steps.first, Call(std::move(steps.afterFirst)), steps.second, Call(std::move(steps.afterSecond))}));
    // This grid takes in the last row in play, which matching leaves out, so bubbles there recoil
    // too.
    BallEffects::Recoil(GridSearch(m_oBoard, RowsInPlay()).Neighbours(ball->GetCell()), *ball);
    return kind;
}

/// Takes off whatever protects a bubble from this hit. A bubble with nothing on is left for popping.
RemovalKind BubblesMode::Peel(Ball& ball) {
    constexpr int kFrailSeed = 1;
    constexpr int kRibbonIceLevel = 2;
    // Seeds of other types are not taken off here. The seed goes before the ice, so a bubble with
    // both keeps its ice level through this hit.
    if (ball.GetSpreadingType() == kFrailSeed) {
        ball.SetSpreadingType(0);
        return RemovalKind::LostSeed;
    }

    const int iceLevel = ball.GetIceLevel();
    if (iceLevel <= 0) return RemovalKind::Popped;
    ball.SetIceLevel(iceLevel - 1);
    // The level compared is the one before the hit. Going from 2 to 1 drops the ribbon; going from
    // 1 to 0, or from 3 to 2, shatters a wrap.
    if (iceLevel == kRibbonIceLevel) {
        BallEffects::DropRibbon(ball);
        return RemovalKind::LostRibbon;
    }
    BallEffects::ShatterWrap(ball);
    return RemovalKind::LostWrap;
}

void BubblesMode::Pop(Ball& ball) {
    // The hook and the board are told before the fields are wiped, so both can still see what the
    // bubble was.
    OnBallPopping(ball);
    m_oBoard.explodeBubble(&ball);
    ball.SetColor(BallColor::None);
    ball.SetSecondaryColor(BallColor::None);
    ball.SetIsSlime(false);
    ball.SetSpreadingType(0);
    ball.updateSprite();
}

void BubblesMode::Blast(Ball& bomb, BallColor shownColor, bool showScore) {
    bomb.SetIsBomb(false);
    const int scoreBefore = m_nScore;
    // Neighbouring bombs set each other off through Burn and RemoveBall. This comes to an end
    // because RemoveBall empties a bomb before calling Blast, and it returns at once for an empty
    // ball.
    RemoveCombos(InnerRemoveCalc(bomb.GetRow(), bomb.GetCol(), 1), !showScore);
    // The popup shows the rise in the total, so it includes bombs set off in turn: from 500 to 620
    // it reads 120. They score as well but show no popup of their own.
    if (showScore && m_nScore > scoreBefore) bomb.runScoreAnimation(m_nScore - scoreBefore, shownColor);
}

int BubblesMode::RemoveCombos(const std::vector<Ball*>& balls, bool silent) {
    if (balls.empty()) return 0;
    if (!silent) PlayEffect(SharedFiles::getInstance()->GetBombExplodeSound());

    // With a pop score of 10, a pop index of 2 and 7 balls, this is 10 * 3 * 7 = 210. A ball that
    // only loses a layer counts in full. The returned points leave out what further bombs add to
    // the score.
    const int points = PopScore() * (m_nPopIndex + 1) * static_cast<int>(balls.size());
    AddScore(points);
    for (Ball* ball : balls) {
        Burn(*ball);
    }
    return points;
}

void BubblesMode::Burn(Ball& ball) {
    // The tint and the refresh choice are both taken before RemoveBall changes the ball.
    // Afterwards the colour may be None, and an ice level of 1 would already read 0.
    const ActionPtr flames = GetBurningExplodeAnimation(Ball::GetColor(&ball));
    const auto finish = [stale = ToRefresh(ball)] { SecondAnimationFinished(stale); };
    RemoveBall(&ball, {flames, {}, BallEffects::ExplodeStep(), finish}, false);
}

bool BubblesMode::DetonateNextBomb(std::function<void()> done) {
    constexpr float kFuseSeconds = 0.7f;
    const std::vector<Ball*> bombs = m_oBoard.GetAllBomb();
    if (bombs.empty()) return false;

    Ball* bomb = bombs.front();
    // The area is gathered when the fuse has burnt down, so it reflects the board at that moment.
    // RemoveAdditional starts the falls but does not wait for them, so the done callback runs
    // while bubbles may still be falling. One call handles one bomb; a caller that wants the rest
    // asks again until the answer is false.
    const ActionPtr detonate = Call([this, bomb] {
        const int scoreBefore = m_nScore;
        RemoveCombos(InnerRemoveCalc(bomb->GetRow(), bomb->GetCol(), 1), false);
        if (m_nScore > scoreBefore) bomb->runScoreAnimation(m_nScore - scoreBefore);
        RemoveAdditional();
    });
    bomb->GetSprite()->runAction(sequence({delay(kFuseSeconds), detonate, Call(std::move(done))}));
    return true;
}

void BubblesMode::SecondAnimationFinished(Ball* ball) {
    if (ball) ball->updateSprite();
}

ActionPtr BubblesMode::BurstParticles(Rgb tint) {
    constexpr int kOverTheBubbles = 10;
    // Call passes no node, so this step makes the weak check itself. The position is read when the
    // step runs, not when the action is built.
    return callWithNode([watched = WeakPtr<BubblesMode>(this), tint](Node& bubble) {
        if (BubblesMode* rules = watched.get()) rules->RunBurstParticles(bubble.getPosition(), kOverTheBubbles, tint);
    });
}

void BubblesMode::RunBurstParticles(Point position, int z, Rgb tint) {
    m_oScreen.RunExplosionParticles("bubble_blast_particle.plist", position, z, tint);
}
