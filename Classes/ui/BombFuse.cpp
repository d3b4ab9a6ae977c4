/*
 * Burns a fuse at the cannon's ball as a timed run of sparks. Light() starts a repeating timer on
 * the screen node; at each firing a delayed action is queued there, and that action makes one
 * particle effect and plays one sound.
 */
#include "ui/BombFuse.h"

#include "engine/action/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "shared/SharedFiles.h"

using namespace engine;

namespace {

constexpr const char* kTimer = "bomb fuse";
/// The first spark and eighty more.
constexpr Scheduler::Timing kSparkTiming{.interval = 7.f / 120, .firings = 81, .firstDelay = 1.f / 60};
constexpr float kSparkDelay = 0.3f;
/// For each ball that would fit across the screen.
constexpr float kSparkScale = 0.03f;
/// From the ball's centre, in its own sizes.
constexpr Point kFuseTip{-0.25f, 1 / 1.7f};

}  // namespace

void BombFuse::Light() {
    // The last of the 81 firings comes 1/60 + 80 × 7/120, about 4.7 seconds after the start.
    m_oScreen.schedule(kTimer, kSparkTiming, [this](float) { RunParticlesloadBombAnimation(); });
}

void BombFuse::stopBombShootingSound() {
    m_oScreen.unschedule(kTimer);
    Audio::instance().stopEffect(m_nBombSoundId);
}

void BombFuse::RunParticlesloadBombAnimation() {
    m_oScreen.runAction(sequence({delay(kSparkDelay), call([this] { Spark(); })}));
}

void BombFuse::Spark() {
    const Node& ball = *m_oCannonBall.GetSprite();
    const Size size = ball.getBoundingBox().size;
    // The width is a divisor below.
    if (size.width <= 0) return;

    ParticleSystem* spark = ParticleSystem::create("bomb_spark_texture.plist");
    spark->setAutoRemoveOnFinish(true);
    // On a screen 900 wide with a ball of 90, ten balls fit and the scale is 0.3.
    spark->setScale(kSparkScale * Director::instance().getVisibleSize().width / size.width);
    spark->setPosition(ball.getPosition() + Point(kFuseTip.x * size.width, kFuseTip.y * size.height));
    m_oScreen.addChild(spark);
    m_nBombSoundId = Audio::instance().playEffect(SharedFiles::getInstance()->GetLoadBombSound());
}
