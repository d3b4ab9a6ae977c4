/*
 * Stores when the clock was last stamped, and compares that with the present. Both times are
 * wrapped to 32 bits, and so is their difference, which keeps a gap across the turnover right.
 */
#include "screens/classic/AdClock.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

constexpr std::int32_t kMillisecondsBetweenAds = 30'000;

/// The stamp is kept as a signed 32-bit count of milliseconds, which starts over every seven weeks.
std::int32_t Wrap(double milliseconds) {
    constexpr double kPeriod = 0x1p32;
    const double remainder = std::fmod(milliseconds, kPeriod);
    return std::isnan(remainder) ? 0 : static_cast<std::int32_t>(static_cast<std::int64_t>(remainder));
}

std::int32_t Now() {
    return Wrap(secondsSinceEpoch() * 1000);
}

}  // namespace

void StampAdClock() {
    KeyValueStore::instance().setFloat(StoreKeys::kLastFullAdTime, static_cast<float>(Now()));
}

bool IsAdDue() {
    const double now = Now();
    // A missing stamp reads as the present, a gap of 0.
    const double last = KeyValueStore::instance().getDouble(StoreKeys::kLastFullAdTime, now);
    // From 2147480000 to -2147480000 the plain difference is -4294960000, which wraps to 7296
    // milliseconds.
    return Wrap(now - last) > kMillisecondsBetweenAds;
}
