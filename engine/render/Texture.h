#pragma once

#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"

namespace engine {

/// A picture that can be drawn. It knows its size from the start, but its pixels are only made when a batcher first
/// needs them, so a game that is never drawn decodes nothing and needs no graphics context.
class Texture : public Object {
public:
    using Painter = std::function<Image()>;

    static Texture* createWithImage(Image image);
    /// A texture whose pixels will be read from an asset.
    static RefPtr<Texture> fromFile(std::string_view file, Size size);

    /// The painter's image is stretched to `size`, whatever its own.
    Texture(Size size, Painter painter) : m_size(size), m_painter(std::move(painter)) {}

    Size getContentSize() const { return m_size; }
    Rect getRect() const { return {{}, m_size}; }
    /// Turns a rectangle measured from the top left corner into texture coordinates.
    Rect toTexCoords(const Rect& rect) const;

    /// Makes the pixels afresh.
    Image paint() const { return m_painter(); }

private:
    Size m_size;
    Painter m_painter;
};

}  // namespace engine
