#pragma once

#include "engine/render/SpriteBatchNode.h"

namespace engine {

/// Particles reach the batcher as sprites do, so the same kind of node groups particle systems.
using ParticleBatchNode = SpriteBatchNode;

}  // namespace engine
