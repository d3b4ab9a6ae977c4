/*
 * Places, applies and inverts plane transforms; placing and inverting both set the axes first,
 * then map a point with the origin still zero to find the origin.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <limits>

namespace engine {

Transform Transform::place(Point position, Point pivot, Point scale, float rotation) {
    const float cosine = rotation == 0 ? 1 : std::cos(toRadians(rotation));
    const float sine = rotation == 0 ? 0 : std::sin(toRadians(rotation));
    Transform placed{Point(cosine, -sine) * scale.x, Point(sine, cosine) * scale.y, {}};
    placed.origin = position - placed.apply(pivot);
    return placed;
}

Rect Transform::apply(const Rect& rect) const {
    const Point corner = apply(rect.origin);
    const Point across = xAxis * rect.size.width;
    const Point up = yAxis * rect.size.height;
    // An axis pointing left or down moves the low corner: a width of 10 along (-1, 0) takes 10 off
    // the left edge, and the width stays 10.
    return {corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
            corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

Transform Transform::inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // A zero determinant cannot be divided by; the zero axes send every point to the one far
    // origin.
    if (determinant == 0) {
        constexpr float kOutOfReach = std::numeric_limits<float>::max();
        return {{}, {}, {kOutOfReach, kOutOfReach}};
    }
    Transform inverted{Point(yAxis.y, -xAxis.y) / determinant, Point(-yAxis.x, xAxis.x) / determinant, {}};
    inverted.origin = -inverted.apply(origin);
    return inverted;
}

}  // namespace engine
