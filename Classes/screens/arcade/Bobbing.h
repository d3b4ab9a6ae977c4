#pragma once

#include "engine/action/Actions.h"

/// Moves a node that far up (or down, when negative) and back, for ever.
inline engine::ActionPtr Bob(float rise) {
    using namespace engine;
    constexpr float kAwaySeconds = 0.6f;
    constexpr float kBackSeconds = 0.55f;
    // Each half's duration is its rate of easing too.
    const auto drift = [](float seconds, float by) { return ease(easing::out(seconds), moveBy(seconds, {0, by})); };
    return repeatForever(sequence({drift(kAwaySeconds, rise), drift(kBackSeconds, -rise)}));
}
