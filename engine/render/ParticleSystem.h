#pragma once

#include <string_view>
#include <vector>

#include "engine/render/ParticleSettings.h"
#include "engine/scene/Node.h"

namespace engine {

/// Emits and moves particles, from its first frame on stage. They live in the node's own coordinates, so they move,
/// turn and scale with it.
class ParticleSystem : public Node {
public:
    /// A file that cannot be loaded gives an effect that is over at once.
    static ParticleSystem* create(std::string_view file);
    static ParticleSystem* create(ParticleSettings settings);

    explicit ParticleSystem(ParticleSettings settings = {});

    /// This effect's own copy. A change holds for the particles emitted after it.
    ParticleSettings& settings() { return m_settings; }
    const ParticleSettings& settings() const { return m_settings; }
    Texture* getTexture() const { return m_settings.texture; }

    /// Makes the node remove itself once emission is over and the last particle has died.
    void setAutoRemoveOnFinish(bool remove) { m_removesItself = remove; }

    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    bool isEmitting() const;

    void update(float seconds) override;

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    /// A quantity that changes evenly over a particle's life.
    struct Ramp {
        float start = 0;
        float end = 0;

        float at(float progress) const { return std::lerp(start, end, progress); }
    };

    struct Particle {
        float age = 0;
        float life = 0;
        /// Where it was emitted, and its way from there.
        Point source;
        Point offset;
        Ramp size;
        Ramp spin;
        ParticleColor startColor;
        ParticleColor endColor;

        Point velocity;
        float radialAccel = 0;
        float tangentialAccel = 0;

        Ramp radius;
        /// In radians.
        float angle = 0;
        float turnRate = 0;
    };

    void emit(float seconds);
    Particle makeParticle() const;
    void advance(Particle& particle, float seconds) const;

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    float m_elapsed = 0;
    /// The fraction of a particle that is owed from earlier frames.
    float m_owed = 0;
    bool m_removesItself = false;
};

}  // namespace engine
