// What a bubble that leaves the classic board takes with it: a stone off the count, or the doll that it carried.

#include <algorithm>
#include <cmath>

#include "board/DollsBubbleManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/Armature.h"
#include "engine/scene/Director.h"
#include "rules/BaseBubblesMode.h"
#include "services/AdmobHelper.h"
#include "shared/SharedMembers.h"

using namespace engine;

// Has to run while the ball still has its colour and its place on the board, since the stone
// count, the doll lookup and the starting point of the flight all depend on them.
void BaseBubblesMode::OnBallLeaving(Ball& ball) {
    SharedMembers& shared = *SharedMembers::getInstance();
    if (ball.GetColor() == BallColor::Stone) shared.SetStoneNum(shared.GetStoneNum() - 1);

    const DollsBubbleManager* dolls = m_oDelegate->GetDollsBubbleManager();
    if (dolls && dolls->isDoll(&ball)) AnimateBabyFall(ball.GetSprite()->getPosition());
}

void BaseBubblesMode::OnBallPopping(Ball& ball) {
    OnBallLeaving(ball);
}

void BaseBubblesMode::OnBallFalling(Ball& ball) {
    // The doll must be looked up before the manager hears that its ball has gone.
    OnBallLeaving(ball);
    // The board tells the dolls of a burst itself, but not of a fall.
    if (DollsBubbleManager* dolls = m_oDelegate->GetDollsBubbleManager()) dolls->BallRemoved(&ball);
}

/// The doll dips, and then flies off the far side of the window, growing as it goes.
void BaseBubblesMode::AnimateBabyFall(Point position) {
    constexpr float kArtWidth = 320;
    constexpr float kWidthInBalls = 1.4f;
    constexpr float kGrowth = 3;
    // The dip takes a seventh of the way, and a tenth of the time.
    constexpr float kDipsPerFlight = 7;
    constexpr float kDipTime = 0.1f;
    constexpr float kSecondsPerBall = 0.25f;
    const float ballWidth = SharedMembers::getInstance()->GetBallWidth();
    const Size window = Director::instance().getWinSize();
    const float dollWidth = kWidthInBalls * ballWidth;
    // With balls 40 wide the doll is 56 wide and the margin 168. In a window 400 by 800, a doll at
    // (100, 400) flies right to (568, 436), dipping to about (167, 380) on the way. The flight
    // lasts 468 / 40 * 0.25, or about 2.9 seconds.
    const float margin = kGrowth * dollWidth;

    const bool fliesRight = position.x < window.width / 2;
    // Close to the top edge the climb is left out, so the doll does not rise out of the window.
    const float climb = position.y < window.height - dollWidth ? dollWidth : 0;
    const Point exit(std::trunc(fliesRight ? window.width + margin : -margin),
                     std::trunc(position.y - ballWidth / 2 + climb));
    const Point dip(std::abs(position.x + (exit.x - position.x) / kDipsPerFlight), exit.y - dollWidth);
    const float seconds = std::abs(position.x - exit.x) / ballWidth * kSecondsPerBall;
    // A negative horizontal scale mirrors the art for a flight to the left.
    const Point scale = Point(fliesRight ? 1 : -1, 1) * (dollWidth / kArtWidth);

    Armature* doll = Armature::create("treasurebaby_fly");
    doll->setScale(scale.x, scale.y);
    doll->setPosition(position);
    m_oDelegate->pushdoll(doll);
    doll->play("Animation2_noparticle");
    doll->setVisible(true);
    // Growth is timed for twice the flight, so the doll leaves at about double its size, not
    // triple.
    doll->runAction(scaleTo(2 * seconds, kGrowth * scale.x, kGrowth * scale.y));
    doll->runAction(sequence({moveTo(kDipTime * seconds, dip), moveTo((1 - kDipTime) * seconds, exit), removeSelf()}));
}

float BaseBubblesMode::Scalebabydoll(float y, float startY) {
    constexpr float kSmallest = 1.05f;
    constexpr float kLargest = 1.25f;
    constexpr float kClearanceInBalls = 0.15f;
    const auto ground = static_cast<float>(AdmobHelper::getBannerHeight());
    // The slope below divides by this difference.
    if (ground == startY) return kLargest;

    const float height = y - ground - kClearanceInBalls * SharedMembers::getInstance()->GetBallWidth();
    // The slope is negative for a start above the ground, so the doll is smallest at the top. With
    // the ground at 50, a start at 850 and balls 40 wide, y = 456 gives a height of 400 and a
    // scale of 1.15.
    return std::clamp(kLargest + (kLargest - kSmallest) / (ground - startY) * height, kSmallest, kLargest);
}

void BaseBubblesMode::Runactionrandomly(Armature* doll) {
    constexpr int kShortestPause = 6;
    constexpr int kPauseLengths = 3;
    doll->setBoneOpacity("parachute", kTransparent);
    const ActionPtr act = call([doll] {
        doll->play(randomBelow(2) == 1 ? "jump" : "wave");
        // Each act schedules the next, so one call per doll is enough; a second would run another
        // loop beside the first.
        Runactionrandomly(doll);
    });
    doll->runAction(sequence({delay(static_cast<float>(kShortestPause + randomBelow(kPauseLengths))), act}));
}

void BaseBubblesMode::FallingBallAnim(Ball* ball) {
    // Two random numbers less 1 give a shift between -1 and 1 that is mostly small: 0.9 + 0.4 - 1
    // = 0.3.
    const float stray = randomBetween(0, 1) + randomBetween(0, 1) - 1;
    Node& sprite = *ball->GetSprite();
    sprite.setPosition({sprite.getPositionX() + stray, -SharedMembers::getInstance()->GetBallWidth()});
}
