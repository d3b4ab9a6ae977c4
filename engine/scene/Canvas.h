#pragma once

#include <array>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Texture;

enum class Blend { Alpha, Additive };

struct Vertex {
    /// In screen points.
    Point position;
    /// From (0, 0) at the picture's top left to (1, 1) at its bottom right.
    Point texCoord;
    Rgba color;
};

/// The corners in the order bottom left, bottom right, top right, top left.
using Quad = std::array<Vertex, 4>;

/// The corners of `area` under `transform`, showing the part `picture` of a texture (in texture coordinates).
inline Quad makeQuad(const Transform& transform, const Rect& area, Rgba color, const Rect& picture = {0, 0, 1, 1}) {
    const Point corner = transform.apply(area.origin);
    const Point across = transform.xAxis * area.size.width;
    const Point up = transform.yAxis * area.size.height;
    const Point low = picture.origin;
    const Point high = low + Point(picture.size.width, picture.size.height);
    return {{{corner, {low.x, high.y}, color},
             {corner + across, high, color},
             {corner + across + up, {high.x, low.y}, color},
             {corner + up, low, color}}};
}

/// How many pixels stand for a point where a screen of `screen` points is drawn on `pixels` of the same shape.
inline float pixelsPerPoint(Size screen, Size pixels) {
    return pixels.width / screen.width;
}

/// What nodes draw on. A null texture draws plain colour.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// The quad is a parallelogram of one colour, as makeQuad() gives.
    virtual void drawQuad(Texture* texture, Blend blend, const Quad& quad) = 0;
    /// Three vertices to a triangle.
    virtual void drawTriangles(Texture* texture, Blend blend, std::span<const Vertex> vertices) = 0;

    /// Confines drawing to an area of the screen, within any earlier one, until the matching popClip().
    virtual void pushClip(const Rect& area) = 0;
    virtual void popClip() = 0;

    /// For nodes that make their own pixels, and want as many as will be shown.
    virtual float getPixelsPerPoint() const { return 1; }
    /// The widest and highest texture that can be drawn. Without a renderer to ask, what nearly every phone allows.
    virtual int getLargestTextureSide() const { return kCommonLargestTextureSide; }

    static constexpr int kCommonLargestTextureSide = 4096;
};

/// Where and how strongly a node is drawn, given all its ancestors.
struct DrawState {
    /// From the node's own coordinates to the screen.
    Transform transform;
    /// From 0 to 1.
    float opacity = 1;

    Rgba tint(Rgb color) const { return withOpacity(color, static_cast<std::uint8_t>(opacity * kOpaque + 0.5f)); }
};

}  // namespace engine
