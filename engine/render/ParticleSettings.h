#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Canvas.h"

namespace engine {

/// A number that each particle draws for itself, from value - variance to value + variance.
struct Varying {
    float value = 0;
    float variance = 0;
};

/// A colour with channels from 0 to 1.
struct ParticleColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static constexpr ParticleColor from(Rgb color) { return {color.r / 255.f, color.g / 255.f, color.b / 255.f, 1}; }

    constexpr bool operator==(const ParticleColor&) const = default;
};

enum class EmitterMode {
    /// Particles are thrown out and pulled by forces.
    Gravity = 0,
    /// Particles circle the emitter at a changing distance.
    Radius = 1,
};

/// Everything that describes a particle effect. Times are seconds and angles degrees.
struct ParticleSettings {
    static constexpr float kEndless = -1;

    /// The settings in an asset, which is parsed once; nothing, after an error, when it is missing or malformed.
    static std::optional<ParticleSettings> load(std::string_view file);
    /// The ready-made effect: a glow of many colours that opens and curls back.
    static ParticleSettings flower(int maxParticles);

    RefPtr<Texture> texture;
    Blend blend = Blend::Alpha;
    int maxParticles = 0;
    /// For how long particles are emitted.
    float duration = kEndless;
    /// Particles a second.
    float emissionRate = 0;

    Varying life;
    /// The direction of emission, anticlockwise from the x axis.
    Varying angle;
    Point positionVariance;
    Varying startSize;
    Varying endSize;
    Varying startSpin;
    Varying endSpin;
    ParticleColor startColor{1, 1, 1, 1};
    ParticleColor startColorVariance;
    ParticleColor endColor{1, 1, 1, 1};
    ParticleColor endColorVariance;

    EmitterMode mode = EmitterMode::Gravity;

    Point gravity;
    Varying speed;
    Varying radialAccel;
    Varying tangentialAccel;

    Varying startRadius;
    Varying endRadius;
    Varying rotatePerSecond;
};

}  // namespace engine
