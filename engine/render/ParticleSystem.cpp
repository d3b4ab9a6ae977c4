/*
 * Simulates a cloud of particles and draws each as a quad. An update ages and moves the living
 * particles, removes those whose life is over, and then emits new ones, which are therefore first
 * drawn where they were born. Once emission has ended and the last particle is gone, the updates
 * stop and the node may remove itself. Particles are kept in the node's own space, so the cloud
 * moves with it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace engine {
namespace {

float pick(float value, float variance) {
    return variance == 0 ? value : randomBetween(value - variance, value + variance);
}

float pick(Varying range) {
    return pick(range.value, range.variance);
}

ParticleColor pick(ParticleColor color, ParticleColor variance) {
    return {pick(color.r, variance.r), pick(color.g, variance.g), pick(color.b, variance.b), pick(color.a, variance.a)};
}

Point direction(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

Rgba mix(ParticleColor from, ParticleColor to, float progress, float opacity) {
    // The clamp follows the interpolation, so a start that variance took past 1 holds at full for
    // a while: from 1.3 to 0.5, the channel starts to fall at a progress of 0.375. The added half
    // rounds to the nearest, as the cast cuts off the fraction.
    const auto channel = [progress](float start, float end, float factor = 1) {
        return static_cast<std::uint8_t>(std::clamp(std::lerp(start, end, progress), 0.f, 1.f) * factor * kOpaque +
                                         0.5f);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a, opacity)};
}

}  // namespace

ParticleSystem* ParticleSystem::create(std::string_view file) {
    // When loading fails, the default settings have room for no particles, so the node emits
    // nothing and ends at its first update.
    return create(ParticleSettings::load(file).value_or(ParticleSettings()));
}

ParticleSystem* ParticleSystem::create(ParticleSettings settings) {
    return makeAutoreleased<ParticleSystem>(std::move(settings));
}

ParticleSystem::ParticleSystem(ParticleSettings settings) : m_settings(std::move(settings)) {
    scheduleUpdate();
}

bool ParticleSystem::isEmitting() const {
    return m_settings.maxParticles > 0 &&
           (m_settings.duration == ParticleSettings::kEndless || m_elapsed < m_settings.duration);
}

void ParticleSystem::update(float seconds) {
    for (Particle& particle : m_particles) {
        advance(particle, seconds);
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.life; });

    if (isEmitting()) {
        emit(seconds);
    } else if (m_particles.empty()) {
        unscheduleUpdate();
        // Stays the last step, as leaving the parent may release this node.
        if (m_removesItself) removeFromParent();
    }
}

void ParticleSystem::emit(float seconds) {
    const bool isEndless = m_settings.duration == ParticleSettings::kEndless;
    // Fractions carry over between frames: at 50 a second and 60 frames a second, the first frame
    // owes 0.83 and emits nothing, the second owes 1.67 and emits one. A limited effect counts
    // only the time it has left, so `m_elapsed` must grow after this.
    m_owed += m_settings.emissionRate * (isEndless ? seconds : std::min(seconds, m_settings.duration - m_elapsed));
    m_elapsed += seconds;

    // `isEmitting` has made sure that the maximum is above zero; a negative one would become a
    // huge size here.
    m_particles.reserve(m_settings.maxParticles);
    for (; m_owed >= 1 && getParticleCount() < m_settings.maxParticles; --m_owed) {
        m_particles.push_back(makeParticle());
    }
    // What found no room is not made up for later.
    m_owed = std::min(m_owed, 1.f);
}

ParticleSystem::Particle ParticleSystem::makeParticle() const {
    constexpr float kShortestLife = 0.001f;

    Particle particle;
    // Age is divided by life in `advance` and `draw`, so life must not be zero or less.
    particle.life = std::max(pick(m_settings.life), kShortestLife);
    particle.source = {pick(0, m_settings.positionVariance.x), pick(0, m_settings.positionVariance.y)};
    particle.size = {pick(m_settings.startSize), pick(m_settings.endSize)};
    particle.spin = {pick(m_settings.startSpin), pick(m_settings.endSpin)};
    particle.startColor = pick(m_settings.startColor, m_settings.startColorVariance);
    particle.endColor = pick(m_settings.endColor, m_settings.endColorVariance);
    particle.angle = toRadians(pick(m_settings.angle));

    if (m_settings.mode == EmitterMode::Gravity) {
        particle.velocity = direction(particle.angle) * pick(m_settings.speed);
        particle.radialAccel = pick(m_settings.radialAccel);
        particle.tangentialAccel = pick(m_settings.tangentialAccel);
    } else {
        particle.radius = {pick(m_settings.startRadius), pick(m_settings.endRadius)};
        particle.turnRate = toRadians(pick(m_settings.rotatePerSecond));
        // Sets the place at once, since the particle is drawn before `advance` first moves it.
        particle.offset = direction(particle.angle) * particle.radius.start;
    }
    return particle;
}

void ParticleSystem::advance(Particle& particle, float seconds) const {
    particle.age += seconds;
    if (m_settings.mode == EmitterMode::Gravity) {
        // The offset is counted from the particle's own source, so the radial pull is towards or
        // away from that point, not the node's origin.
        const Point outwards = particle.offset.normalised();
        // The outward direction turned a quarter anticlockwise, so a positive tangential
        // acceleration curls that way.
        const Point around(-outwards.y, outwards.x);
        particle.velocity +=
            (m_settings.gravity + outwards * particle.radialAccel + around * particle.tangentialAccel) * seconds;
        particle.offset += particle.velocity * seconds;
    } else {
        particle.angle += particle.turnRate * seconds;
        // The place is worked out afresh from angle and radius, so nothing accumulates in the
        // offset in this mode.
        particle.offset = direction(particle.angle) * particle.radius.at(particle.age / particle.life);
    }
}

void ParticleSystem::draw(Canvas& canvas, const DrawState& state) {
    constexpr Rect kUnitSquare(0, 0, 1, 1);

    if (!m_settings.texture) return;
    for (const Particle& particle : m_particles) {
        // Stays below 1, as `update` has removed the particles that reached their life.
        const float progress = particle.age / particle.life;
        // A variance larger than its value can draw a size below zero, which would turn the quad
        // over instead of hiding it.
        const float size = std::max(particle.size.at(progress), 0.f);
        const Transform place = Transform::place(particle.source + particle.offset, kUnitSquare.centre(), {size, size},
                                                 particle.spin.at(progress));
        const Rgba color = mix(particle.startColor, particle.endColor, progress, state.opacity);
        canvas.drawQuad(m_settings.texture, m_settings.blend, makeQuad(state.transform * place, kUnitSquare, color));
    }
}

}  // namespace engine
