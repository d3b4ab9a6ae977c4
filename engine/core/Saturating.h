#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Sums of counts that a stored or imported number may have brought close to the limits of an int.
namespace engine {

/// Stops at the limits of an int instead of overflowing.
constexpr int addWithinInt(int total, int amount) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{total} + amount, Limits::min(), Limits::max()));
}

}  // namespace engine
