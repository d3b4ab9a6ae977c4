#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

/// Swings a tenth of the way beyond the end.
constexpr float kOvershoot = 1.70158f;
/// The same swing for a curve that has only half the way to make it in.
constexpr float kHalfWayOvershoot = kOvershoot * 1.525f;
constexpr float kExponentialDoublings = 10;

float back(float progress, float overshoot) {
    return progress * progress * ((overshoot + 1) * progress - overshoot);
}

}  // namespace

Easing out(float rate) {
    return [rate](float progress) { return std::pow(progress, 1 / rate); };
}

float sineIn(float progress) {
    return 1 - std::cos(progress * std::numbers::pi_v<float> / 2);
}

float exponentialIn(float progress) {
    return progress <= 0 ? 0 : std::exp2(kExponentialDoublings * (progress - 1));
}

float exponentialOut(float progress) {
    return 1 - exponentialIn(1 - progress);
}

float backIn(float progress) {
    return back(progress, kOvershoot);
}

float backOut(float progress) {
    return 1 - backIn(1 - progress);
}

float backInOut(float progress) {
    if (progress < 0.5f) return back(2 * progress, kHalfWayOvershoot) / 2;
    return 1 - back(2 * (1 - progress), kHalfWayOvershoot) / 2;
}

}  // namespace engine::easing
