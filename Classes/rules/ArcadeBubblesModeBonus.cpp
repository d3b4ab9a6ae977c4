// The bonus of a won level, and the rows that come and go in it and in play.

#include <algorithm>
#include <cmath>

#include "board/BallRopeManager.h"
#include "board/DollsBubbleManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "levels/LevelInitializer.h"
#include "rules/ArcadeBubblesMode.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"

using namespace engine;

namespace {

constexpr int kSecondsPerBonusUnit = 5;
constexpr float kTokenFlightSeconds = 0.4f;

}  // namespace

// Runs one step per call and is called again by what that step set going. Detonating and
// mine-laying repeat themselves until there is nothing more to do, then pass to the next step.
// RefillField hands over no callback: the rows it brings down end in OnMoveDownEnded, which goes
// on with LayMine.
void ArcadeBubblesMode::OnWin(WinStep step) {
    constexpr int kBonusRows = 8;
    const LevelMachnism limit = m_pLevel->GetLevelMachanism();
    if (limit != LevelMachnism::Moves && limit != LevelMachnism::Time) return;

    // The callbacks can run after OnWin has returned, so they hold a copy of the step. This object
    // has to live until they have run.
    const auto goOnWith = [this](WinStep next) { return [this, next] { OnWin(next); }; };
    const auto finish = [this] { m_oDelegate->OnGameEnd(true, EOnGameEndReason::Won); };
    // Read before LayMine spends anything, so the last unit still buys a mine.
    const bool hasUnits = CountBonusUnits() > 0;
    switch (step) {
        case WinStep::DetonateBombs:
            if (!DetonateNextBomb(goOnWith(step))) OnWin(WinStep::DropField);
            break;
        case WinStep::DropField:
            // With no units left, 0 rows are asked for, so nothing falls and RefillField then
            // finishes the game.
            popRows(hasUnits ? RowsInPlay() : 0, goOnWith(WinStep::RefillField), /*withScore=*/false);
            break;
        case WinStep::RefillField:
            if (!hasUnits) return finish();
            MoveRowDown(kBonusRows);
            break;
        case WinStep::LayMine:
            SpendBonusUnit();
            if (!hasUnits || !LayMine(goOnWith(step))) OnWin(WinStep::DetonateMines);
            break;
        case WinStep::DetonateMines:
            if (!DetonateNextBomb(goOnWith(step))) finish();
            break;
    }
}

// Time counts in whole units: with 43 of 60 seconds used, 17 are left, which makes 3 units, and
// the 2 seconds over buy nothing.
int ArcadeBubblesMode::CountBonusUnits() const {
    if (m_pLevel->GetLevelMachanism() == LevelMachnism::Moves) return m_pLevel->GetMaxMoves() - m_nCurrentMoves;
    return (m_pLevel->GetTime() - m_nCurrentTime) / kSecondsPerBonusUnit;
}

// The cap uses up an odd remainder without passing the limit. From 43 of 60 seconds the time goes
// to 48, 53 and 58 with a mine for each, and then to 60 with none.
void ArcadeBubblesMode::SpendBonusUnit() {
    if (m_pLevel->GetLevelMachanism() == LevelMachnism::Moves) {
        SetCurrentMoves(std::min(m_nCurrentMoves + 1, m_pLevel->GetMaxMoves()));
    } else {
        SetCurrentTime(std::min(m_nCurrentTime + kSecondsPerBonusUnit, m_pLevel->GetTime()));
    }
}

// Mines and multicolour balls

/// It comes up from somewhere below the window.
bool ArcadeBubblesMode::LayMine(std::function<void()> done) {
    const int x = randomBelow(static_cast<int>(Director::instance().getWinSize().width));
    const Point from(x, -SharedMembers::getInstance()->GetBallWidth());
    return AddRandomMine(std::move(done), from, /*withSound=*/true);
}

bool ArcadeBubblesMode::AddRandomMine(std::function<void()> done, Point from, bool withSound) {
    Ball* target = PickBall([](const Ball& ball) { return CanMatch(ball.GetColor()) && !ball.GetIsBomb(); });
    if (!target) return false;

    Sprite* token = Sprite::create("stars_magic_particle.png");
    token->setPosition(from);
    // From the bubble's batch up to the scene, where it flies over the whole screen.
    target->GetSprite()->getParent()->getParent()->getParent()->addChild(token);
    const auto arrive = [this, target] {
        // The bubble may have gone while the token was in the air. The caller's callback runs
        // either way, so the bonus does not stall.
        if (target->IsTaken()) target->SetIsBomb(true);
        const char* sparks = SharedFiles::getInstance()->GetStarsMagicParticle();
        m_oDelegate->RunParticles(sparks, target->GetSprite()->getPosition(), 0);
    };
    SendToken(*token, moveTo(kTokenFlightSeconds, target->GetPosition()), withSound, arrive, std::move(done));
    return true;
}

bool ArcadeBubblesMode::AddRandomMulticolor(std::function<void()> done, Point from, bool withSound) {
    Ball* target = PickBall(
        [](const Ball& ball) { return CanMatch(ball.GetColor()) && ball.GetColor() != BallColor::Multicolor; });
    if (!target) return false;

    Sprite* token = Sprite::createWithSpriteFrameName("multicolor.png");
    token->setScale(target->GetSprite()->getScale());
    token->setPosition(from);
    target->GetSprite()->getParent()->addChild(token);
    const auto arrive = [target] {
        // A bubble that went during the flight is left alone. Otherwise its second colour and ice
        // are cleared along with the change, as they would stay on the ball.
        if (!target->IsTaken()) return;
        target->SetColor(BallColor::Multicolor);
        target->SetSecondaryColor(BallColor::None);
        target->SetIceLevel(0);
        target->updateSprite();
    };
    const ActionPtr flight = ease(easing::exponentialIn, moveTo(kTokenFlightSeconds, target->GetPosition()));
    SendToken(*token, flight, withSound, arrive, std::move(done));
    return true;
}

/// At random if that works within a few draws, and otherwise the first in reading order.
Ball* ArcadeBubblesMode::PickBall(BallTest isFit) const {
    constexpr int kDraws = 20;
    for (int draw = 0; draw < kDraws; ++draw) {
        if (Ball& ball = DrawCell(); isFit(ball) && !IsInPopList(ball)) return &ball;
    }
    // This also goes over the row that DrawCell leaves out, so null means that no ball on the grid
    // is fit.
    for (Ball* ball : WholeGrid().AllCells()) {
        if (isFit(*ball)) return ball;
    }
    return nullptr;
}

void ArcadeBubblesMode::SendToken(Node& token, ActionPtr flight, bool withSound, std::function<void()> arrive,
                                  std::function<void()> done) {
    constexpr float kSecondsPerTurn = 0.0144f;
    const ActionPtr chime = Call([withSound] {
        if (withSound) PlayEffect(SharedFiles::getInstance()->GetMineApearSound());
    });
    // The bubble is changed before done runs, so when done lays the next mine, PickBall already
    // sees this one as a bomb. The token is removed last, which also ends its endless spin.
    token.runAction(sequence({std::move(flight), chime, Call(std::move(arrive)), Call(std::move(done)), removeSelf()}));
    token.runAction(repeatForever(rotateBy(kSecondsPerTurn, 360)));
}

// Rows

void ArcadeBubblesMode::popRows(int rows, const std::function<void()>& done, bool withScore) {
    std::vector<Ball*> balls = GridSearch(m_oBoard, rows).AllCells();
    std::erase_if(balls, [](const Ball* ball) { return !ball->IsTaken(); });
    // With nothing to fall there is no landing to wait for, so done has to be called here or the
    // bonus would stop.
    if (balls.empty()) return done();

    std::vector<Ball*> spares;
    // One spare for each ball, as the loop pairs the two lists by index.
    m_oDelegate->AllocBallsToFall(static_cast<int>(balls.size()), spares);
    for (size_t i = 0; i < balls.size(); ++i) {
        if (withScore) ScoreFall(*balls[i], i, balls.size());
        if (BallRopeManager* ropes = m_oBoard.GetRopeManager()) ropes->BallRemoved(balls[i]);
        if (DollsBubbleManager* dolls = m_oBoard.GetDollsBubbleManager()) dolls->BallRemoved(balls[i]);
        // Only the last ball in the list carries done, so it runs once and not for each ball.
        LetFall(*balls[i], *spares[i], i + 1 == balls.size() ? done : nullptr);
    }
}

void ArcadeBubblesMode::pophalf() {
    constexpr int kRows = 14;
    // The check waits until popRows is done, so emptying these rows can itself win the game.
    const auto judge = [this] { CheckWin(true); };
    popRows(kRows, judge, /*withScore=*/false);
}

// The base goes first, because second colours are chosen to differ from the colours already in the
// rows. The level's pattern is laid last, over both.
void ArcadeBubblesMode::SetNewRows(int rows) {
    BaseBubblesMode::SetNewRows(rows);
    // With one colour left, AddSecondColors might draw for ever without finding a different one.
    if (RemainingColors() > 1) AddSecondColors(rows);
    m_pLevel->SetNewRows(rows, &m_oBoard);
}

void ArcadeBubblesMode::AddSecondColors(int rows) {
    const int cells = rows * SharedMembers::getInstance()->GetTotalColumns();
    // 2 rows of 11 columns at 10 percent give 2.2, so 3 balls get a second colour.
    const float share = static_cast<float>(m_pLevel->GetDoublePercent() * cells) / 100;
    const int count = std::min(static_cast<int>(std::ceil(share)), cells);

    // TakeFreeCell adds its cell to the set, which is what ends this loop. The cap on the count
    // keeps it from asking for more cells than the rows have.
    for (std::set<Cell> taken; std::ssize(taken) < count;) {
        Ball& ball = *m_oBoard.GetBubbleAt(TakeFreeCell(taken, rows));
        BallColor second = ball.GetColor();
        while (second == ball.GetColor()) {
            second = m_oBoard.GetNewColor();
        }
        ball.SetSecondaryColor(second);
    }
}

// After a win the rows that came down are the field for the bonus, so mine-laying starts from
// here. A game closed without a win goes no further.
void ArcadeBubblesMode::OnMoveDownEnded() {
    if (!m_bIfClose) return BaseBubblesMode::OnMoveDownEnded();
    RemoveAdditional();
    if (m_bWon) OnWin(WinStep::LayMine);
}
