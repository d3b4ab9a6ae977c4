#pragma once

#include <functional>

// Curves that map the share of an action's time to the share of its way. Each maps 0 to 0 and 1 to 1.
namespace engine {

using Easing = std::function<float(float progress)>;

namespace easing {

/// progress ^ (1 / rate)
Easing out(float rate);

float sineIn(float progress);
float exponentialIn(float progress);
float exponentialOut(float progress);
/// The "back" curves draw back before they start, or overshoot before they settle.
float backIn(float progress);
float backOut(float progress);
float backInOut(float progress);

}  // namespace easing
}  // namespace engine
