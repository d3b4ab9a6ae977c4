// Arming the boosts, the two shots that fly no traced path, and the boosts that act at once.

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/SpriteFrameCache.h"
#include "rules/ArcadeBubblesMode.h"
#include "rules/BallEffects.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"

using namespace engine;

bool ArcadeBubblesMode::SetCommon(BoostTypes kind) {
    constexpr float kShowAfterSeconds = 0.35f;
    // SpendBoost is asked last, so a refusal for either of the other reasons takes nothing from
    // the stock.
    if (HasBoostArmed() || IsCannonBusy() || !SpendBoost(m_oBoosts, kind)) return false;
    SetCurrentBoost(kind);
    SetBoostSprite(*m_oDelegate->GetBoostBall(), kShowAfterSeconds);
    return true;
}

bool ArcadeBubblesMode::TakeBackBoost() {
    if (!HasBoostArmed() || IsCannonBusy()) return false;
    // Looked up before the boost is cleared, because m_eCurrentBoost is the key.
    Boost& stock = *m_oBoosts.at(m_eCurrentBoost);
    SetCurrentBoost(BoostTypes::None);
    stock.SetCount(stock.GetCount() + 1);
    m_oDelegate->GetBoostBall()->updateSprite();
    return true;
}

bool ArcadeBubblesMode::swap() {
    return !HasBoostArmed() && SwapCannonBalls();
}

// The fire ball

/// Each bubble on the line bursts as the fire ball gets there. It bursts last itself, which ends the turn.
void ArcadeBubblesMode::FireBallFingerUp() {
    if (!AcceptShot()) return;

    Ball& boostBall = *m_oDelegate->GetBoostBall();
    Point from = boostBall.GetSprite()->getPosition();
    std::vector<ActionPtr> flight{place(from)};
    // Adds one leg: fly there, then pop. RemoveBalls takes the next list entry at each call, so
    // the list and the legs have to grow together. With two bubbles on the line the list holds
    // both and then the carrier, and the flight pops entries 0, 1 and 2. The exchange makes each
    // leg start where the last one ended.
    const auto burstAt = [&](Ball& ball, Point position) {
        m_vecPopList.push_back(&ball);
        flight.push_back(BallEffects::FlyBetween(std::exchange(from, position), position));
        flight.push_back(Call([this] { RemoveBalls(); }));
    };

    // Both are reset here, since OnBallPathAnimationFinished does not restart the index for a fire
    // ball.
    m_vecPopList.clear();
    m_nPopIndex = 0;
    const std::vector<ShotTracer::Step> line = m_oAlgorithm.TraceThrough(m_oDelegate->GetCannon()->getRotation(), from);
    for (const auto& [position, cell] : line) {
        Ball& ball = *m_oBoard.GetBubbleAt(cell);
        // An empty cell adds no leg, and a ball that the line meets twice bursts once.
        if (CanMatch(ball.GetColor()) && !IsInPopList(ball)) burstAt(ball, position);
    }
    Ball& carrier = TakeFireBallCarrier();
    // The carrier flies on to the end of the line, even past the last bubble. The line must have
    // at least one step.
    burstAt(carrier, line.back().position);
    flight.push_back(Call([this] { OnBallPathAnimationFinished(); }));

    ReleaseFromCannon(boostBall);
    carrier.GetSprite()->runAction(sequence(std::move(flight)));
}

Ball& ArcadeBubblesMode::TakeFireBallCarrier() {
    const Ball& boostBall = *m_oDelegate->GetBoostBall();
    std::vector<Ball*> spares;
    m_oDelegate->AllocBallsToFall(1, spares);
    m_pFireBallCarrier = spares.front();
    // It gets the boost ball's looks but no colour of its own. While the pointer is set,
    // OnBallPathAnimationFinished takes the bursting as done and lets this ball fall.
    m_pFireBallCarrier->setNone();
    m_pFireBallCarrier->copyVisualOnlyFrom(&boostBall);
    m_pFireBallCarrier->GetSprite()->setPosition(boostBall.GetSprite()->getPosition());
    return *m_pFireBallCarrier;
}

// The sniper

void ArcadeBubblesMode::SniperFingerUp() {
    if (!AcceptShot()) return;
    Ball* target = m_oBoard.GetBubbleAt(GetSniperCell());
    // A miss cancels the shot: the boost stays armed and no move is counted.
    if (!target || !CanMatch(target->GetColor())) return CancelShot();

    Node& boostSprite = *m_oDelegate->GetBoostBall()->GetSprite();
    boostSprite.setVisible(false);
    boostSprite.stopAllActions();
    m_vecPopList = {target};
    // No ball flies, so the end of the path is reported at once.
    OnBallPathAnimationFinished();
}

Cell ArcadeBubblesMode::GetSniperCell() const {
    const SharedMembers& shared = *SharedMembers::getInstance();
    const float width = shared.GetBallWidth();
    // The sight, when it shows, is a ball above the finger.
    const float aimY = shared.GetTouchY() + (m_oDelegate->GetTarget()->isVisible() ? width : -width);
    // Adding a half before the floor picks the nearest row: 4.6 row pitches below the top give row
    // 5.
    Cell cell{.row = static_cast<int>(std::floor((shared.GetTopHeight() - aimY) / (kRowPitch * width) + 0.5))};
    const float columns = (shared.GetTouchX() - shared.GetStartX()) / width;
    // Odd rows sit half a ball further right, so the plain floor already gives their nearest ball.
    // At 3.7 widths from the start an odd row gives column 3, and an even one the floor of 4.2,
    // column 4.
    cell.column = static_cast<int>(std::floor(cell.IsOnOddRow() ? columns : columns + 0.5f));
    return cell;
}

// Boosts that act at once

bool ArcadeBubblesMode::armaggedon() {
    constexpr int kSparedBubbles = 2;
    constexpr int kBubblesPerVictim = 10;
    if (m_bIfTouched || HasBoostArmed()) return false;

    int bubbles = 0;
    // Relies on the codes from DarkBlue to Multicolor being in one unbroken run. A colour with a
    // code outside it is not counted.
    for (int code = ToCode(BallColor::DarkBlue); code <= ToCode(BallColor::Multicolor); ++code) {
        bubbles += m_oBoard.GetTotalBubbles(ToColor(code));
    }
    const auto canBurst = [](const Ball* ball) { return CanMatch(ball->GetColor()); };
    const auto inReach = static_cast<int>(std::ranges::count_if(MatchGrid().AllCells(), canBurst));
    // 57 bubbles give (57 - 2) / 10 = 5 victims, and 12 are the fewest that give one. The cap
    // matters to the draw loop below, which would never end if it needed more bubbles than can
    // burst.
    const int victims = std::min((bubbles - kSparedBubbles) / kBubblesPerVictim, inReach);
    if (victims < 1 || !SpendBoost(m_oBoosts, BoostTypes::Armageddon)) return false;

    m_bIfTouched = true;
    SetCurrentBoost(BoostTypes::Armageddon);
    m_vecPopList.clear();
    while (std::ssize(m_vecPopList) < victims) {
        if (Ball& ball = DrawCell(); canBurst(&ball) && !IsInPopList(ball)) m_vecPopList.push_back(&ball);
    }
    OnBallPathAnimationFinished();
    return true;
}

Ball& ArcadeBubblesMode::DrawCell() const {
    return *m_oBoard.GetBubbleAt(DrawRandomCell(RowsInPlay() - 1));
}

bool ArcadeBubblesMode::IsInPopList(const Ball& ball) const {
    return std::ranges::find(m_vecPopList, &ball) != m_vecPopList.end();
}

bool ArcadeBubblesMode::addOneLive() {
    // The check for full lives comes first, so no boost is spent when there is nothing to add.
    if (m_nCurrentLifeLevel >= kFullLives || !SpendBoost(m_oBoosts, BoostTypes::OneLife)) return false;
    m_oDelegate->DrawLife(m_nMaxLifeLevel, ++m_nCurrentLifeLevel);
    return true;
}

bool ArcadeBubblesMode::setFullLive() {
    if (!SpendBoost(m_oBoosts, BoostTypes::FullLives)) return false;
    InitLifes();
    return true;
}

void ArcadeBubblesMode::SwitchCannon(const std::string& frameName) {
    constexpr float kDuckSeconds = 0.2f;
    constexpr float kPauseSeconds = 0.1f;
    // Keeps Armageddon from being set off while the cannon is changed.
    m_bIfTouched = true;

    Node& cannon = *m_oDelegate->GetCannon();
    const Point outOfSight(0, -(cannon.getPositionY() + cannon.getBoundingBox().size.height));
    // The cannon and both balls use the same moves, so they go down and come up together. A ball
    // takes 0.2 + 0.1 + 0.2 seconds, and its switch between shown and hidden falls while it is
    // down.
    const auto duckFor = [&](ActionPtr change) {
        return sequence({moveBy(kDuckSeconds, outOfSight), std::move(change), moveBy(kDuckSeconds, -outOfSight)});
    };
    const ActionPtr newPicture = animateFrames({SpriteFrameCache::instance().getSpriteFrame(frameName)}, kPauseSeconds);
    cannon.runAction(sequence({duckFor(newPicture), delay(kPauseSeconds), Call([this] { OnCurrentBallEnds(); })}));

    // The regular cannon comes back with the player's ball, and any other picture with the boost
    // ball.
    const bool isRegular = frameName == "cannon_reg.png";
    const auto rideAlong = [&](const Ball& ball, bool shows) {
        ball.GetSprite()->runAction(duckFor(sequence({delay(kPauseSeconds), shows ? show() : hide()})));
    };
    rideAlong(*m_oDelegate->GetMyBall(), isRegular);
    rideAlong(*m_oDelegate->GetBoostBall(), !isRegular);

    const SharedFiles& files = *SharedFiles::getInstance();
    for (const char* effect : {files.GetCannonChangeParticle(), files.GetStarsMagicParticle()}) {
        m_oDelegate->RunParticles(effect, cannon.getPosition(), 0);
    }
}
