#pragma once

#include "engine/render/ParticleSystem.h"

/// The cannon's short puff of smoke, sized for the current ball width. Its settings are fixed in the code.
class reg_cannon : public engine::ParticleSystem {
public:
    /// Null when there is no picture for the particles.
    static reg_cannon* createGenerated();

    bool initGenerated();
};
