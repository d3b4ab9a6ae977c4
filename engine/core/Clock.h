#pragma once

#include <functional>

// The time of day, as the game sees it. The driver and the tests replace it with a clock of their own.
namespace engine {

double secondsSinceEpoch();

/// Makes `clock` answer secondsSinceEpoch(); an empty one brings the system's clock back.
void setClock(std::function<double()> clock);

}  // namespace engine
