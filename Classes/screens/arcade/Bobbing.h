#pragma once

#include "engine/action/Actions.h"

/// Moves a node that far up (or down, when negative) and back, for ever.
inline engine::ActionPtr Bob(float rise) {
    using namespace engine;
    const auto drift = [](float seconds, float by) { return ease(easing::out(seconds), moveBy(seconds, {0, by})); };
    return repeatForever(sequence({drift(0.6f, rise), drift(0.55f, -rise)}));
}
