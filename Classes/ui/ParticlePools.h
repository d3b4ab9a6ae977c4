#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/render/ParticleBatchNode.h"
#include "engine/render/ParticleSystem.h"

/// The batches in which a play screen draws the cannon's puffs and the bubbles' bursts. Each effect removes itself.
class ParticlePools {
public:
    /// Adds the batches to the screen, over what it holds so far.
    explicit ParticlePools(engine::Node& screen);

    // Both give null for a name that has no batch.
    engine::ParticleSystem* RunCannonEffect(const std::string& name, engine::Point position, int z);
    engine::ParticleSystem* RunBurst(const std::string& name, engine::Point position, engine::Rgb tint);

    /// The parent of the bubbles' bursts, which has to move with the grid.
    engine::Node* GetBurstBatch() const;

private:
    struct Factory {
        engine::RefPtr<engine::ParticleBatchNode> batch;
        std::function<engine::ParticleSystem*()> create;
    };

    std::map<std::string, Factory> m_mapParticleFactories;
    std::map<std::string, engine::RefPtr<engine::ParticleBatchNode>> m_mapParticleBatches;
};
