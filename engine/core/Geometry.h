#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// Plane geometry in screen points. The origin is at the bottom left and y points up.
namespace engine {

constexpr float toRadians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180);
}
constexpr float toDegrees(float radians) {
    return radians * (180 / std::numbers::pi_v<float>);
}

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float x, float y) : x(x), y(y) {}

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
    constexpr bool operator==(const Point&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distanceTo(Point other) const { return (*this - other).length(); }
    /// The vector of length one in this direction; the zero vector stays as it is.
    Point normalised() const { return *this == Point() ? *this : *this / length(); }
};

constexpr Point kAnchorLowerLeft{0, 0};
constexpr Point kAnchorCentre{0.5f, 0.5f};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;

    constexpr Point centre() const { return {width / 2, height / 2}; }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    constexpr bool operator==(const Rect&) const = default;

    constexpr float left() const { return origin.x; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float bottom() const { return origin.y; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Point centre() const { return origin + size.centre(); }

    /// The edges count as inside.
    constexpr bool contains(Point point) const {
        return point.x >= left() && point.x <= right() && point.y >= bottom() && point.y <= top();
    }
    /// The area that both share; it has no width or no height when they are apart.
    constexpr Rect intersection(const Rect& other) const {
        const float x = std::max(left(), other.left());
        const float y = std::max(bottom(), other.bottom());
        return {x, y, std::max(std::min(right(), other.right()) - x, 0.f),
                std::max(std::min(top(), other.top()) - y, 0.f)};
    }
    /// The smallest rectangle that holds both.
    constexpr Rect merged(const Rect& other) const {
        const float x = std::min(left(), other.left());
        const float y = std::min(bottom(), other.bottom());
        return {x, y, std::max(right(), other.right()) - x, std::max(top(), other.top()) - y};
    }
};

/// An affine map of the plane: where the two unit vectors and the origin go.
struct Transform {
    Point xAxis{1, 0};
    Point yAxis{0, 1};
    Point origin;

    /// Scales and turns (clockwise, in degrees) about `pivot`, and puts the pivot at `position`.
    static Transform place(Point position, Point pivot, Point scale, float rotation);

    constexpr Point apply(Point point) const { return xAxis * point.x + yAxis * point.y + origin; }
    /// The smallest upright rectangle around the mapped one.
    Rect apply(const Rect& rect) const;

    /// The map that applies `inner` first and then this one.
    constexpr Transform operator*(const Transform& inner) const {
        return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
                apply(inner.origin)};
    }

    /// The inverse of a map that collapses the plane sends every point out of reach, so nothing at scale 0 is hit.
    Transform inverse() const;
};

}  // namespace engine
