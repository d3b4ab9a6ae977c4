#pragma once

#include <cstddef>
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
    /// Changes whenever the painter does, so that a renderer that keeps the pixels takes them again.
    int getPaintCount() const { return m_paintCount; }

    /// Whether it can make more pixels than it has, as a picture kept at the size it was first shown can.
    bool canGrow() const { return m_canGrow; }
    /// Told, as it is drawn, how many pixels across and down the whole texture would cover at the size it is drawn;
    /// one that can grow to them makes them.
    virtual void showAt(Size pixels) { (void)pixels; }
    /// What its pixels, and whatever it keeps to make them, take in memory.
    virtual std::size_t getHeldBytes() const;

    /// Whether a renderer that keeps a copy of its pixels lets go of it once it has not drawn them for a while,
    /// whatever their size, as it does for the largest. Pictures from outside are so, since new ones can come at every
    /// visit of a screen, and the copies of those that screens left behind would otherwise stay while they are kept.
    bool isLoadedOnlyWhileDrawn() const { return m_isLoadedOnlyWhileDrawn; }
    void setLoadedOnlyWhileDrawn() { m_isLoadedOnlyWhileDrawn = true; }

protected:
    /// From the next frame that draws the texture, its pixels are the new painter's.
    void repaint(Painter painter);
    void setCanGrow(bool canGrow) { m_canGrow = canGrow; }

private:
    Size m_size;
    Painter m_painter;
    int m_paintCount = 0;
    bool m_canGrow = false;
    bool m_isLoadedOnlyWhileDrawn = false;
};

}  // namespace engine
