#pragma once

#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Action.h"

namespace engine {

/// An action for a Sprite that shows each frame in turn, and stays on the last.
ActionPtr animateFrames(std::vector<RefPtr<SpriteFrame>> frames, float secondsPerFrame);

}  // namespace engine
