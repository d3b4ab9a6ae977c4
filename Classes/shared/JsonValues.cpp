/*
 * Clamps before the cast, which is undefined beyond int's range: 3e9 gives 2147483647.
 */
#include "shared/JsonValues.h"

#include <algorithm>
#include <limits>

int JsonNumber::getIntValue() const {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(m_fValue, Limits::min(), Limits::max()));
}
