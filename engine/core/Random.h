#pragma once

#include <cstdint>

// The one source of chance: a 48-bit linear congruential generator. The same seed gives the same game.
namespace engine {

void seedRandom(std::uint32_t seed);

/// The next draw, from 0 to 2^31 - 1.
int randomInt();

/// The next draw modulo `bound`; 0, without a draw, when `bound` is not positive.
int randomBelow(int bound);

/// A number from `low` to `high`.
float randomBetween(float low, float high);

}  // namespace engine
