/*
 * Answers the time in seconds since the epoch from a replacement function while one is set,
 * otherwise from the system clock.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {
namespace {

std::function<double()> replacement;

}  // namespace

double secondsSinceEpoch() {
    if (replacement) return replacement();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void setClock(std::function<double()> clock) {
    replacement = std::move(clock);
}

}  // namespace engine
