/*
 * Every draw advances one shared state, so the order of calls decides what each caller gets until
 * a new seed restarts the sequence.
 */
#include "engine/core/Random.h"

#include <limits>

namespace engine {
namespace {

// The constants of the POSIX drand48 family.
constexpr std::uint64_t kMultiplier = 0x5DEECE66D;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kSeedLowBits = 0x330E;
constexpr int kStateBits = 48;
constexpr int kSeedBits = 32;
constexpr int kDrawBits = 31;

std::uint64_t state = kSeedLowBits;

}  // namespace

void seedRandom(std::uint32_t seed) {
    // Seed 1 gives 0x1330E.
    state = std::uint64_t{seed} << (kStateBits - kSeedBits) | kSeedLowBits;
}

int randomInt() {
    // Unsigned overflow wraps modulo 2^64, so the low 48 bits stay exact.
    state = (state * kMultiplier + kIncrement) & ((std::uint64_t{1} << kStateBits) - 1);
    return static_cast<int>(state >> (kStateBits - kDrawBits));
}

int randomBelow(int bound) {
    return bound > 0 ? randomInt() % bound : 0;
}

float randomBetween(float low, float high) {
    // Draw 0 gives `low` and the largest draw gives `high`; a float could not hold all 31 bits.
    const double unit = static_cast<double>(randomInt()) / std::numeric_limits<int>::max();
    return static_cast<float>(low + (high - low) * unit);
}

}  // namespace engine
