/*
 * Builds the animations with which balls fly, burst and fall. Some functions start their animation
 * at once, while others return an action that does nothing until the caller runs it, so that it
 * can be chained with further steps. Falls pass the motion from actions to the Box2D body:
 * AttachToBody ties the sprite to it, and Push and Drift make it dynamic. Steps that reach for a
 * ball or a parent node later hold it weakly, and are skipped once it has gone.
 */
#include "rules/BallEffects.h"

#include "board/Ball.h"
#include "board/ShatteredSprite.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/SpriteFrameCache.h"
#include "shared/SharedConstants.h"
#include "shared/SharedMembers.h"

using namespace engine;

namespace {

float BallWidth() {
    return SharedMembers::getInstance()->GetBallWidth();
}

float ExplodeUnits(float units) {
    return SharedConstants::getInstance()->GetBallExplodeSpeed() * units;
}

/// A sprite can stay in its batch, running actions, after its ball has gone.
ActionPtr CallWithBall(Ball& ball, void (*step)(Ball&)) {
    // The step is a plain function pointer, so a lambda passed for it cannot capture anything; the
    // weak pointer is the only tie to the ball.
    return call([watched = WeakPtr<Ball>(&ball), step] {
        if (Ball* alive = watched.get()) step(*alive);
    });
}

void Push(Ball& ball) {
    constexpr float kLift = 1;
    constexpr float kScatter = 0.5f;
    const float sideways = randomBetween(-kScatter, kScatter);
    const float upwards = randomBetween(kLift - kScatter, kLift + kScatter);
    // Box2D ignores forces on a body that is not dynamic, so the type has to change first.
    ball.GetBody()->SetType(b2_dynamicBody);
    ball.GetBody()->ApplyForceToCenter({sideways, upwards}, true);
}

}  // namespace

namespace BallEffects {

// With balls 48 points wide, twice the reference, 0.15 seconds become 0.075. The shared width is a
// divisor here and must not be zero.
float ForBallWidth(float seconds) {
    constexpr float kReferenceWidth = 24;
    return seconds / (BallWidth() / kReferenceWidth);
}

// The path speed counts seconds per point, so a larger value makes a slower shot. Multiplying by
// the distance keeps the pace even over long and short stretches.
ActionPtr FlyBetween(Point from, Point to) {
    return moveTo(SharedConstants::getInstance()->GetBallPathSpeed() * from.distanceTo(to), to);
}

// The path needs at least one point. Three points give a jump to the first and two moves.
ActionPtr FlyAlong(const std::vector<Point>& path) {
    std::vector<ActionPtr> moves{place(path.front())};
    for (size_t i = 1; i < path.size(); ++i) {
        moves.push_back(FlyBetween(path[i - 1], path[i]));
    }
    return sequence(std::move(moves));
}

void GrowIn(Ball& ball, float seconds) {
    constexpr float kSeedScale = 0.05f;
    ball.updateSprite();
    ball.runScaleAnimation(kSeedScale, ForBallWidth(seconds));
}

void Land(Ball& ball) {
    constexpr float kSquashedScale = 0.7f;
    constexpr float kSeconds = 0.15f;
    ball.updateSprite();
    ball.runScaleAnimation(kSquashedScale, ForBallWidth(kSeconds));
}

void Recoil(const std::vector<Ball*>& bubbles, const Ball& from) {
    for (Ball* bubble : bubbles) {
        bubble->runRecoilAnimation(from.GetSprite()->getPosition());
    }
}

ActionPtr ExplodeStep() {
    constexpr float kUnitsPerStep = 3.5f;
    return delay(ExplodeUnits(kUnitsPerStep));
}

ActionPtr BombExplosion(Node* parent, float frameUnits) {
    constexpr float kScale = 1.5f;
    const auto explode = [watched = WeakPtr<Node>(parent), frameUnits](Node& bubble) {
        if (!watched.get()) return;
        std::vector<RefPtr<SpriteFrame>> frames;
        for (const char* name : {"explosion1.png", "explosion2.png", "explosion3.png", "explosion4.png"}) {
            frames.emplace_back(SpriteFrameCache::instance().getSpriteFrame(name));
        }
        Sprite* explosion = Sprite::createWithSpriteFrame(frames.front());
        // The position is copied as it is, so the parent has to share the bubble's coordinates.
        explosion->setPosition(bubble.getPosition());
        explosion->setScale(bubble.getScale() * kScale);
        explosion->runAction(sequence({animateFrames(frames, ExplodeUnits(frameUnits)), removeSelf()}));
        watched.get()->addChild(explosion);
    };
    // The explosion plays on a sprite of its own, so the sequence waits one step however long the
    // frames last.
    return sequence({callWithNode(explode), ExplodeStep()});
}

void DropRibbon(Ball& ball) {
    constexpr float kSeconds = 1.5f;
    Sprite* ribbon = Sprite::createWithSpriteFrameName("ribbon.png");
    // As a child of the ball's sprite, the ribbon is placed in that sprite's own coordinates.
    ribbon->setPosition(ball.GetSprite()->getContentSize().centre());
    const Point slip(0, -ribbon->getBoundingBox().size.height / 3);
    ribbon->runAction(sequence({spawn({moveBy(kSeconds, slip), fadeOut(kSeconds)}), removeSelf()}));
    ball.GetSprite()->addChild(ribbon);
}

void ShatterWrap(Ball& ball) {
    constexpr int kPiecesPerSide = 2;
    constexpr float kSpeed = 2;
    constexpr float kSpin = 0.05f;
    constexpr float kScale = 1.3f;
    constexpr float kFlySeconds = 0.3f;
    constexpr float kFadeSeconds = 0.1f;
    const Sprite& bubble = *ball.GetSprite();
    for (Sprite* wrap : {ball.GetWrapperSprite(), ball.GetWrapperSpriteHalf()}) {
        Node* shards = ShatteredSprite::shatterWithSprite(wrap, kPiecesPerSide, kPiecesPerSide, kSpeed, kSpin, false);
        shards->setScale(bubble.getScale() * kScale);
        shards->setPosition(bubble.getPosition());
        shards->runAction(sequence({delay(kFlySeconds), fadeOut(kFadeSeconds), removeSelf()}));
        // Beside the bubble's batch, which takes plain sprites only.
        bubble.getParent()->getParent()->addChild(shards);
    }
}

void AttachToBody(Ball& ball) {
    ball.GetSprite()->SetUsePhysics(true);
    ball.GetBody()->SetAwake(true);
}

ActionPtr Tumble(Ball& ball) {
    return CallWithBall(ball, Push);
}

ActionPtr Drift(Ball& ball) {
    return CallWithBall(ball, [](Ball& drifting) {
        constexpr float kDamping = 2;
        // No push here: gravity alone starts the fall, and the damping keeps its speed from
        // building up.
        drifting.GetBody()->SetType(b2_dynamicBody);
        drifting.GetBody()->SetLinearDamping(kDamping);
    });
}

ActionPtr ShakeLoose(Ball& ball) {
    constexpr int kShakes = 8;
    constexpr float kSwingSeconds = 0.04f;
    const Point home = ball.GetSprite()->getPosition();
    const Point swing(BallWidth() / 4, 0);
    // Eight rounds of two swings at 0.04 seconds take 0.64 seconds, a quarter of a ball to either
    // side.
    const ActionPtr shake = sequence({moveTo(kSwingSeconds, home - swing), moveTo(kSwingSeconds, home + swing)});
    const ActionPtr letGo = CallWithBall(ball, [](Ball& shaken) {
        // Asked only after the shaking, since the cell may have been emptied since the action was
        // built.
        if (!shaken.IsTaken()) return;
        AttachToBody(shaken);
        Push(shaken);
    });
    return sequence({repeat(kShakes, shake), letGo});
}

void RockAvatar(Ball& ball) {
    constexpr float kRockDegrees = 8;
    constexpr float kShrinkSeconds = 0.05f;
    constexpr float kGrowSeconds = 0.3f;
    Node* avatar = ball.GetAvatar();
    if (!avatar) return;

    ball.GetSprite()->setVisible(false);
    // With the name "empty" the bubble is hidden all the same, but the avatar's picture and
    // visibility stay as they were.
    if (const std::string name = ball.GetAvatarFrameName(); name != "empty") {
        if (auto* figure = dynamic_cast<Sprite*>(avatar)) {
            figure->setSpriteFrame(SpriteFrameCache::instance().getSpriteFrame(name + "_falling.png"));
        }
        avatar->setVisible(true);
    }
    const auto scale = static_cast<float>(ball.GetOriginalScale());
    avatar->runAction(sequence({scaleTo(kShrinkSeconds, scale / 2), scaleTo(kGrowSeconds, scale)}));
    // Runs beside the scaling as an action of its own, because it never ends.
    avatar->runAction(repeatForever(
        sequence({ease(easing::sineIn, rotateTo(1, kRockDegrees)), ease(easing::sineIn, rotateTo(1, -kRockDegrees))})));
}

}  // namespace BallEffects
