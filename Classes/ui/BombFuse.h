#pragma once

#include "board/Ball.h"
#include "engine/platform/Audio.h"

/// The sparks and the hiss at the cannon's ball while a bomb is armed.
class BombFuse {
public:
    BombFuse(engine::Node& screen, Ball& cannonBall) : m_oScreen(screen), m_oCannonBall(cannonBall) {}

    /// The fuse burns for a few seconds, unless it is put out.
    void Light();
    /// Puts it out. Sparks that are already on their way still fly.
    void stopBombShootingSound();

private:
    void RunParticlesloadBombAnimation();
    void Spark();

    engine::Node& m_oScreen;
    Ball& m_oCannonBall;
    engine::SoundId m_nBombSoundId = 0;
};
